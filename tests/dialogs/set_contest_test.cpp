#include "dialogs/set_contest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/state.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/frm_overlay.h"
#include "dialogs/make_ccc_zsm.h"
#include "platform/text_file.h"
#include "tests/dialogs/ccc_dialog_fixture.h"

namespace kv {
namespace {

using testing::bin_kind;

class set_contest_test : public testing::ccc_dialog_fixture {
 protected:
  // Looks the form up on every call instead of keeping a pointer, because a successful OK unloads
  // it and the next chosen log loads it again.
  set_contest& dialog() {
    auto* d = loaded<set_contest>(SET_CONTEST_FORM);
    EXPECT_NE(d, nullptr) << "the contest dialog is not loaded";
    return *d;
  }

  // The button shown as selected, -1 when none is.
  int selected_button() {
    // The buttons form one indexed control, Option1(0) to Option1(SET_CONTEST_BUTTONS - 1); the
    // index is also the contest number that contest_index holds.
    for (int i = 0; i < SET_CONTEST_BUTTONS; ++i) {
      if (dialog().ctl("Option1", i).value == 1) return i;
    }
    return -1;
  }

  // A binary log chosen and the contest dialog's OK pressed with `button` clicked first
  // (-1: as the load left it).
  void choose_and_confirm(const std::string& path, int button) {
    choose("mnuOpen_bin", path);
    if (button >= 0) dialog().click("Option1", button);
    dialog().click("cmdOK");
  }

  // The converter writes beside the log and replaces the extension: "ja1abc.bin" becomes
  // "ja1abc_cb2t.txt". Pass the name without ".bin".
  std::string converted(const std::string& name) { return logs + name + "_cb2t.txt"; }
};

TEST_F(set_contest_test, PathPreselectsTheContest) {
  struct row {
    const char* path;
    int button;
  };
  // Rule order matters, since the first rule that holds decides. The whole path is searched,
  // folders included: "/ARRL/CQWW.BIN" gives 0 for its folder although the file name alone would
  // give 2. A result of -1 means that no rule held.
  const row rows[] = {
      {"/LOGS/JA1ABC_ARRL.BIN", 0},
      // "IARU" holds "AR" too: the IA rules take it.
      {"/LOGS/JA1ABC_IARU.BIN", 1},
      {"/LOGS/ARDX_IA.BIN", 1},
      {"/LOGS/ARRL_IA.BIN", 1},
      // Both "ARD" and "ARR" with "IA": neither IARU rule holds, and no later one does.
      {"/LOGS/ARDARR_IA.BIN", -1},
      {"/LOGS/ARDARR_IA_WW.BIN", 2},
      {"/LOGS/CQWW.BIN", 2},
      {"/LOGS/JIDX.BIN", 3},
      {"/LOGS/CQWPX.BIN", 4},
      {"/ARRL/CQWW.BIN", 0},
      {"/LOGS/JA1ABC.BIN", -1},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(set_contest_preselection(r.path), r.button) << r.path;
  }
}

TEST_F(set_contest_test, LoadShowsThePathAndSelectsFromItInAnyCase) {
  // The path must be in the state before the dialog is shown, because loading reads it for both
  // the caption and the preselection. Lower case here must select the same button as
  // "/LOGS/JA1ABC_IARU.BIN" does above.
  state().paths.in_file = "/logs/ja1abc_iaru.bin";
  show_set_contest();
  EXPECT_TRUE(dialog().shown);
  EXPECT_EQ(dialog().caption, "/logs/ja1abc_iaru.bin");
  EXPECT_EQ(selected_button(), 1);
  EXPECT_EQ(dialog().contest_index, 1);
  EXPECT_EQ(dialog().ctl("Label1").caption,
            "ファイル名より推定出来る、コンテスト名を\r\n"
            "仮に選択・指定してあります。違えば変更・指定して下さい。");
  EXPECT_EQ(dialog().ctl("Option1", 4).caption, "CQWPX ");
  EXPECT_EQ(dialog().ctl("cmdOK").caption, "Ｏ Ｋ");
}

TEST_F(set_contest_test, OkWaitsForAContestToBeChosen) {
  std::string bin = write_bin("ja1abc.bin", bin_kind::arrl_dx, 26, 2);
  choose("mnuOpen_bin", bin);
  EXPECT_EQ(selected_button(), -1);
  EXPECT_EQ(dialog().contest_index, -1);
  EXPECT_FALSE(dialog().ctl("cmdOK").enabled);
  // No choice converts nothing, not even as the first contest of the list.
  dialog().cmdOK_Click();
  EXPECT_FALSE(file_exists(converted("ja1abc")));
  EXPECT_EQ(state().input.ccc_key, "");
  ASSERT_NE(forms().find(SET_CONTEST_FORM), nullptr);

  dialog().click("Option1", 1);
  EXPECT_TRUE(dialog().ctl("cmdOK").enabled);
  dialog().click("Option1", 0);
  dialog().click("cmdOK");
  EXPECT_EQ(state().input.ccc_key, "ARRLD");
  EXPECT_EQ(lines_of(converted("ja1abc")).at(0).rfind("CCC TXT file for ARRLDX contest", 0), 0u);

  // A path that suggests a contest chooses it: OK is there at once.
  choose("mnuOpen_bin", write_bin("ja1abc_iaru.bin", bin_kind::iaru, 26, 2));
  EXPECT_EQ(dialog().contest_index, 1);
  EXPECT_TRUE(dialog().ctl("cmdOK").enabled);
}

TEST_F(set_contest_test, OkConvertsByRecordSizeReadsAndHandsOver) {
  struct row {
    bin_kind kind;
    int button;
    int record_size;
    int records;
    const char* header_word;
    const char* key;
    const char* cont_sel2;
  };
  // 702 bytes are 27 records of 26 bytes and 26 records of 27 bytes: the records' band and mode
  // codes tell which. 729 bytes (27 x 27) are no multiple of 26: 27-byte records.
  const row rows[] = {
      {bin_kind::arrl_dx, 0, 26, 100, "ARRLDX", "ARRLD", "ARRL International DX Contest (DX) "},
      {bin_kind::arrl_dx, 0, 27, 100, "ARRLDX", "ARRLD", "ARRL International DX Contest (DX) "},
      {bin_kind::arrl_dx, 0, 26, 27, "ARRLDX", "ARRLD", "ARRL International DX Contest (DX) "},
      {bin_kind::arrl_dx, 0, 27, 26, "ARRLDX", "ARRLD", "ARRL International DX Contest (DX) "},
      {bin_kind::iaru, 1, 27, 26, "IARU", "IARU ", "IARU HF World Championship "},
      {bin_kind::iaru, 1, 26, 27, "IARU", "IARU ", "IARU HF World Championship "},
      {bin_kind::iaru, 1, 27, 27, "IARU", "IARU ", "IARU HF World Championship "},
      {bin_kind::iaru, 1, 26, 3, "IARU", "IARU ", "IARU HF World Championship "},
      {bin_kind::cqww, 2, 33, 3, "CQWW", "CQWW ", "CQWW DX Contest "},
      {bin_kind::jidx, 3, 33, 3, "JIDX", "JIDX ", "JIDX Contest (JA) "},
      {bin_kind::cqwpx, 4, 35, 2, "CQWPX", "CQWPX", "CQ WPX Contest "},
  };
  int n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.record_size) + " x " +
                 std::to_string(r.records));
    std::string name = "ja1abc" + std::to_string(n++);
    std::string bin = write_bin(name + ".bin", r.kind, r.record_size, r.records);
    state().input.cont_sel2.clear();
    choose_and_confirm(bin, r.button);

    auto& in = state().input;
    EXPECT_EQ(in.ccc_bin_len, r.record_size * r.records);
    EXPECT_EQ(main_form().ctl("Text1").text, "");
    auto text = lines_of(converted(name));
    ASSERT_EQ(text.size(), static_cast<std::size_t>(r.records + 1));
    // Every record is W1AW on 20 m CW, 599.
    for (std::size_t i = 1; i < text.size(); ++i) {
      EXPECT_EQ(text[i].substr(0, 39), "05 20  1234  20   W1AW            599  ") << i;
    }
    EXPECT_EQ(text[0].rfind("CCC TXT file for " + std::string(r.header_word) + " contest", 0), 0u);
    EXPECT_EQ(in.ccc_key, r.key);
    // The text reader read the converted text, not the log before it.
    EXPECT_EQ(in.cont_sel2, r.cont_sel2);
    EXPECT_EQ(lines_of(logs + "in_name.000").size(), static_cast<std::size_t>(r.records));

    EXPECT_EQ(forms().find(SET_CONTEST_FORM), nullptr);
    auto* summary = loaded<make_ccc_zsm>(MAKE_CCC_ZSM_FORM);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->shown);
    // The summary dialog was loaded after the reader: it shows the reader's score and key.
    EXPECT_EQ(summary->ctl("txtScore").text, num_text(state().counts.total_score));
    EXPECT_GT(state().counts.total_score, 0);
  }
}

TEST_F(set_contest_test, LogWhoseLengthFitsNoRecordSizeIsRefusedUntilTheRightContest) {
  // Five CQ WW records of 33 bytes: 165 bytes, a multiple of neither 26 nor 27.
  std::string bin = write_bin("ja1abc.bin", bin_kind::cqww, 33, 5);
  choose("mnuOpen_bin", bin);
  ASSERT_TRUE(main_form().ctl("kaishi").enabled);
  dialog().click("Option1", 0);
  dialog().click("cmdOK");

  auto& m = main_form();
  EXPECT_EQ(state().input.ccc_bin_len, 165);
  EXPECT_EQ(m.ctl("Text1").color, 12);
  EXPECT_EQ(m.ctl("Text1").text,
            "[ " + bin +
                " ] は 26 バイトのレコードとしても 27 バイトのレコードとしても読めません（バンドか"
                "モードの値が CCC のバイナリ ログにない値です）。\r\n変換していません。選んだコン"
                "テストとファイルが正しいか確かめて下さい。");
  EXPECT_FALSE(m.ctl("kaishi").enabled);
  EXPECT_EQ(state().window.start_ng, 1);
  EXPECT_FALSE(file_exists(converted("ja1abc")));
  EXPECT_FALSE(file_exists(logs + "in_name.000"));
  EXPECT_EQ(state().input.cont_sel2, "");
  EXPECT_EQ(state().input.ccc_key, "");
  EXPECT_EQ(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
  ASSERT_NE(forms().find(SET_CONTEST_FORM), nullptr) << "the dialog stays for another choice";

  dialog().click("Option1", 2);
  dialog().click("cmdOK");
  EXPECT_EQ(state().input.ccc_key, "CQWW ");
  EXPECT_EQ(lines_of(converted("ja1abc")).size(), 6u);
  EXPECT_EQ(m.ctl("Text1").text, "");
  EXPECT_TRUE(m.ctl("kaishi").enabled);
  EXPECT_EQ(state().window.start_ng, 0);
  EXPECT_NE(forms().find(MAKE_CCC_ZSM_FORM), nullptr);
}

TEST_F(set_contest_test, OverlayDialogFollowsOnlyACqWpxChoiceThroughTheSummaryDialog) {
  // A name an earlier log left (the key without blank or hyphen matched it once) opens
  // nothing here; the summary dialog's OK opens the overlay dialog, once, for CQ WPX.
  struct row {
    bin_kind kind;
    int size;
    int button;
    bool overlay_shown;
  };
  const row rows[] = {
      {bin_kind::iaru, 26, 1, false},
      {bin_kind::cqwpx, 35, 4, true},
  };
  int n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.button);
    std::string bin = write_bin("ja1abc" + std::to_string(n++) + ".bin", r.kind, r.size, 1);
    state().window.overlay_caller.clear();
    forms().unload(FRM_OVERLAY_FORM);
    choose("mnuOpen_bin", bin);
    state().input.cont_name = "CQWPX";
    dialog().click("Option1", r.button);
    dialog().click("cmdOK");
    EXPECT_EQ(forms().find(FRM_OVERLAY_FORM), nullptr);
    auto* summary = loaded<make_ccc_zsm>(MAKE_CCC_ZSM_FORM);
    ASSERT_NE(summary, nullptr);
    summary->click("cmdOK");
    auto* overlay = forms().find(FRM_OVERLAY_FORM);
    EXPECT_EQ(overlay != nullptr, r.overlay_shown);
    EXPECT_EQ(state().window.overlay_caller, r.overlay_shown ? "make_ccc_zsm" : "");
  }
}

}  // namespace
}  // namespace kv
