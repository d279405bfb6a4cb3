/*
 * Opens the version box from the main window's menu and follows it through the form set, where it
 * is found while open and gone after OK.
 */
#include "delivery/frm_ver.h"

#include <gtest/gtest.h>

#include "app/forms/form_set.h"
#include "app/main_window/main_window.h"
#include "app/steps.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

using frm_ver_test = testing::app_fixture;

TEST_F(frm_ver_test, VersionMenuShowsTheBoxAndOkClosesIt) {
  copy_reference_files();
  main_form().click("mnuVer");
  auto* box = dynamic_cast<frmVer*>(forms().find(FRM_VER_FORM));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->shown);
  EXPECT_EQ(box->caption, "　Korvanel.exe  3.09");
  EXPECT_EQ(box->ctl("Label1").caption, "Korvanel.exe  3.09");
  EXPECT_EQ(box->ctl("cmdOK").caption, "Ｏ　Ｋ");
  // After this click the form set is asked again, and the old pointer is not used.
  box->click("cmdOK");
  EXPECT_EQ(forms().find(FRM_VER_FORM), nullptr);
}

}  // namespace
}  // namespace kv
