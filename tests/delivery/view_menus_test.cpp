#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "delivery/frm_disp2.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

// The main window's view entries, each clicked as the operator does.
class view_menus_test : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    logs = folder("my.cbr.logs");
    Main(app_dir());
  }

  // The file the viewer shows after the entry was clicked, "" when it stayed closed. The
  // viewer is closed again.
  std::string shown_by(const char* menu) {
    main_form().click(menu);
    auto* viewer = dynamic_cast<frmDisp2*>(forms().find(FRM_DISP2_FORM));
    if (!viewer) return "";
    std::string file = viewer->caption;
    EXPECT_TRUE(viewer->shown);
    viewer->click("mnuBack");
    return file;
  }

  // A file whose one line is its own name.
  std::string file(const std::string& name) { return write_cp932(logs + name, {name}); }

  std::string logs;
};

TEST_F(view_menus_test, EachEntryShowsItsFile) {
  auto& p = state().paths;
  state().input.in_type = "zlog_all";
  p.in_file = file("test.ALL");
  p.z2a_file = file("test_z2a.all");
  p.adi_file = file("JA1ABC.adi");
  p.qtc_file = file("JA1ABC.qlg");
  p.zsm_use = file("test.zsm");
  struct row {
    const char* menu;
    std::string shows;
  };
  const std::vector<row> rows = {
      {"mnuDisp", app_dir() + "Korvanel.ini"},
      {"mnuDisp2_in", p.in_file},
      {"all_Disp_z2a", p.z2a_file},
      {"txt_Disp_c2t", p.z2a_file},
      {"mnuDisp2_out2", p.adi_file},
      {"mnuDisp2_Qtc", p.qtc_file},
      {"zsm_Disp_zsm", p.zsm_use},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(shown_by(r.menu), r.shows) << r.menu;
    EXPECT_EQ(state().window.disp_file, r.shows) << r.menu;
  }
}

TEST_F(view_menus_test, CabrilloEntriesShowWhicheverTwinCarriesTheirExtension) {
  auto& p = state().paths;
  struct row {
    const char* written;  // cbr_file
    const char* twin;     // log_file
    std::string cbr_entry, log_entry;
  };
  // ARRL DX is written as ".log", CQ WW as ".cbr"; before a run cbr_file is empty, and the
  // folder's ".cbr" is no extension.
  const std::vector<row> rows = {
      {"JA1ABC.log", "JA1ABC.cbr", logs + "JA1ABC.cbr", logs + "JA1ABC.log"},
      {"JA1ABC.cbr", "JA1ABC.log", logs + "JA1ABC.cbr", logs + "JA1ABC.log"},
      {"", "JA1ABC.log", "", logs + "JA1ABC.log"},
  };
  for (const auto& r : rows) {
    p.cbr_file = *r.written ? logs + r.written : "";
    p.log_file = logs + r.twin;
    EXPECT_EQ(shown_by("mnuDisp2_out1"), r.cbr_entry) << r.written;
    EXPECT_EQ(shown_by("mnuDisp2_out3"), r.log_entry) << r.written;
  }
}

TEST_F(view_menus_test, InputEntryOfABinaryLogShowsTheFileShownLast) {
  state().input.in_type = "zlog_zlo";
  state().paths.in_file = file("test.ZLO");
  state().window.disp_file = file("earlier.txt");
  EXPECT_EQ(shown_by("mnuDisp2_in"), logs + "earlier.txt");
}

TEST_F(view_menus_test, OwnSummaryEntriesMakeTheirSheetTheOneInUse) {
  auto& p = state().paths;
  p.zsm_file = logs + "test.zsm";
  const std::vector<std::pair<const char*, std::string>> rows = {
      {"zsm_Disp_za2c", "test_za2c.zsm"},
      {"zsm_Disp_zz2c", "test_zz2c.zsm"},
      {"zsm_Disp_ct2c", "test_ct2c.zsm"},
      {"zsm_Disp_cb2c", "test_cb2c.zsm"},
  };
  for (const auto& [menu, sheet] : rows) {
    EXPECT_EQ(shown_by(menu), logs + sheet) << menu;
    EXPECT_EQ(p.zsm_use, logs + sheet) << menu;
  }
}

TEST_F(view_menus_test, EntriesSaveTheCheckBoxesTheSettingsEntryOnlyCopiesThem) {
  auto ini_line = [&] {
    for (const auto& l : lines_of(app_dir() + "Korvanel.ini")) {
      if (l.rfind("for_eQSL_flag=", 0) == 0) return l;
    }
    return std::string();
  };
  const std::string before = ini_line();
  ASSERT_NE(before, "for_eQSL_flag=1");
  // The box changed without its handler: only the entry's own save can store it.
  main_form().ctl("Check3").value = 1;
  shown_by("mnuDisp");
  EXPECT_EQ(state().settings.for_eQSL_flag, "1");
  EXPECT_EQ(ini_line(), before);
  EXPECT_EQ(state().window.in_file_keep, state().paths.in_file);
  state().paths.adi_file = file("JA1ABC.adi");
  shown_by("mnuDisp2_out2");
  EXPECT_EQ(ini_line(), "for_eQSL_flag=1");
}

}  // namespace
}  // namespace kv
