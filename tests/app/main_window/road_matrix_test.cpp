/*
 * Runs drive scripts for a table of roads, first one at a time and then in each ordered pair, and
 * compares what the last road of a sitting printed and left on disk with its own solo run. A
 * road's make function writes input files into that road's folder and returns the script text that
 * opens them. sitting() clears the folders, builds the inputs, joins the scripts, runs them in a
 * single run_drive_script call and returns the last road's part of the output. The folders last
 * only until the next sitting, so files_in() has to read them in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/text.h"
#include "platform/scripted_services.h"
#include "readers/zlog_all_layout.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/readers/zlo/zlo_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/drive_script.h"
#include "writers/cabrillo/qtc_log.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Every ordered pair of roads run in one sitting: the second road's events, its main-window
// labels and the files in its folder must be what the same road gives in a fresh program, and
// the first road's folder keeps what the first road alone left there. One folder per road.
struct road {
  // Serves as the folder name under logs and as the key of the solo results, so it must be unique
  // in the table: two roads with one name would share a folder and overwrite each other's result.
  const char* name;
  // Writes the road's input files into its folder and returns its steps.
  std::function<std::string(const std::string& dir)> make;
};

// What one road leaves: the events from its first step on, and its folder's files.
struct road_result {
  // Besides the printed events this can end with lines that sitting() adds itself, "exit N: ..."
  // for a failed script and "input changed: ..." for an overwritten input, so both take part in
  // the comparison.
  std::string events;
  // Maps the bare file name to the file's bytes. Without the folder in the key, the same road can
  // be compared across sittings.
  std::map<std::string, std::string> files;
};

// The main window's options, every one set, so that no road takes them from the one before.
std::string options(std::set<int> ticked, int op3 = 0, int op1 = 1) {
  // A box that is not named is written as 0 rather than left out. options({3, 6}) sets Check3 and
  // Check6 to 1 and Check1, 2, 4, 5, 7, 8 and 9 to 0, whatever an earlier road had ticked.
  std::string s;
  for (int box = 1; box <= 9; ++box) {
    s += "set main_form Check" + std::to_string(box) + (ticked.count(box) ? " 1\n" : " 0\n");
  }
  // The first number picks the button and the second is its value: options({}, 4) gives "set
  // main_form Option3 4 1" and, by default, "set main_form Option1 1 1".
  s += "set main_form Option3 " + std::to_string(op3) + " 1\n";
  s += "set main_form Option1 " + std::to_string(op1) + " 1\n";
  return s;
}

// What the operator reads after a run, and the values a run hands to the next window.
const char* const SHOWN =
    "show main_form lblIn\nshow main_form lblShori\nshow main_form Text1\n"
    "show main_form lblGet_zsm1\nshow main_form lblGet_zsm2\nshow main_form lblGet_zsm3\n"
    "show main_form lblGet_zsm4\nshow main_form lblPower\nshow main_form Label2\n"
    "show main_form Label3\nshow main_form Label4\nshow main_form kaishi\n"
    "show main_form mnu_mc\nshow main_form cmdReSet\nshow main_form cmdReSelect\n"
    "show main_form cmdMail_Send\nstate send_to\nstate cbr_file\n";

// The first step of the second road: it prints a fixed caption, so it marks where that
// road's events begin.
const char* const MARK = "show main_form lblIn_\n";

// Builds one contact with defaults that suit the simplest logs: the received exchange doubles as a
// new first multiplier, the second is "-" and the contact is worth 3 points. Roads with other
// rules change these fields on the returned value before it is turned into text.
all_qso all_line_of(const char* date, const char* time, const char* call, const char* sent,
                    const char* rcvd, const char* band, const char* mode) {
  all_qso q;
  q.date = date;
  q.time = time;
  q.call = call;
  // Only the exact mode "SSB" gets the two-digit report 59; any other mode string gets 599.
  q.rst_sent = q.rst_rcvd = std::string(mode) == "SSB" ? "59" : "599";
  q.sent_exch = sent;
  q.rcvd_exch = rcvd;
  q.multi1 = rcvd;
  q.new_multi1 = true;
  q.multi2 = "-";
  q.band = band;
  q.mode = mode;
  q.points = "3";
  return q;
}

// The header line comes first, then one line per contact in the order given. Nothing is sorted
// here, so a road can hand over contacts out of time order, as waedc_qtc does.
std::vector<std::string> all_text(const std::vector<all_qso>& qsos) {
  std::vector<std::string> lines = {zlog_all_header()};
  for (const auto& q : qsos) lines.push_back(zlog_all_line(q));
  return lines;
}

std::string put_bytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before the path is returned. Truncation drops an older file's content, and
  // binary mode keeps the bytes as they are.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// The sources hold UTF-8 text; the lines go through cp932_lines first and are then written byte
// for byte. The path comes back so that it can go straight into open_step.
std::string put_text(const std::string& path, const std::vector<std::string>& lines) {
  return put_bytes(path, testing::cp932_lines(lines));
}

// The answer to the file picker is given before the click on the menu that asks for it. With the
// two steps swapped, the click would come while no answer was waiting.
std::string open_step(const char* menu, const std::string& path) {
  return "answer open " + quote_text(path) + "\nclick main_form " + menu + "\n";
}

// Writes a four-line summary sheet. Roads put it beside the log under the same base name, such as
// ja1abc.zsm next to ja1abc.all, and the contest and category lines are what they vary.
std::string zsm_of(const std::string& path, const std::string& contest, const std::string& category,
                   const std::string& score) {
  return put_text(
      path, {contest, "Call sign: JA1ABC", "Category: " + category, "Total score : " + score});
}

// The table is built on the first call and lives until the program ends, so pointers and
// references to its rows stay good and the test can tell two roads apart by address. A new road
// needs only a row here; the pairs follow from the loops.
const std::vector<road>& roads() {
  static const std::vector<road> table = {
      {"cqww_all_zsm",
       [](const std::string& dir) {
         // With a sheet naming the contest beside the log, the script goes from opening the log to
         // kaishi without a step in select_cont.
         zsm_of(dir + "ja1abc.zsm", "CQWW DX Contest", "Single-op 14 MHz CW", "1200");
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2016/11/26", "00:01", "K1AR", "25", "05", "14", "CW"),
                       all_line_of("2016/11/26", "00:03", "DL1ABC", "25", "14", "14", "CW"),
                       all_line_of("2016/11/26", "23:59", "VK2ABC", "25", "30", "14", "CW")}));
         // The options come before the open step in each road, so that everything the road does
         // already runs under its own settings.
         return options({}) + open_step("mnuOpen_all", all) + "click main_form kaishi\n";
       }},
      {"arrl_all_dialog",
       [](const std::string& dir) {
         // No summary sheet is written here, and the script picks the contest and an option in
         // select_cont before the run.
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2023/02/18", "00:10", "W1AW", "100", "CT", "14", "CW"),
                       all_line_of("2023/02/18", "00:12", "K3LR", "100", "PA", "14", "CW")}));
         return options({}) + open_step("mnuOpen_all", all) +
                "click select_cont List1 0\nclick select_cont Option3 0\n"
                "click select_cont cmdOK\nclick main_form kaishi\n";
       }},
      {"jidx_all_dialog",
       [](const std::string& dir) {
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2023/11/11", "07:00", "W1AW", "13", "05", "7", "CW"),
                       all_line_of("2023/11/11", "07:05", "DL1ABC", "13", "14", "7", "CW")}));
         return options({}) + open_step("mnuOpen_all", all) +
                "click select_cont List1 5\nclick select_cont Option3 0\n"
                "click select_cont cmdOK\nclick main_form kaishi\n";
       }},
      {"wpx_overlay",
       [](const std::string& dir) {
         zsm_of(dir + "ja1abc.zsm", "CQ WPX Contest", "Single-op 14 MHz CW", "300");
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2023/05/27", "00:10", "W1AW", "001", "001", "14", "CW"),
                       all_line_of("2023/05/27", "00:12", "K3LR", "002", "017", "14", "CW")}));
         return options({}) + open_step("mnuOpen_all", all) +
                "click frmOVERLAY Option1 1\nclick frmOVERLAY List1 1\n"
                "click frmOVERLAY cmdOK\nclick main_form kaishi\n";
       }},
      {"jidx_all_zsm",
       [](const std::string& dir) {
         // This road has a summary sheet and still goes through select_cont, with the same choices
         // as jidx_all_dialog. Both contacts carry the received exchange 05, whereas that road has
         // 05 and 14.
         zsm_of(dir + "ja1abc.zsm", "JIDX Contest", "Single-op 7 MHz CW", "500");
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2023/11/11", "07:00", "W1AW", "13", "05", "7", "CW"),
                       all_line_of("2023/11/11", "07:05", "K3LR", "13", "05", "7", "CW")}));
         return options({}) + open_step("mnuOpen_all", all) +
                "click select_cont List1 5\nclick select_cont Option3 0\n"
                "click select_cont cmdOK\nclick main_form kaishi\n";
       }},
      {"assisted_zsm",
       [](const std::string& dir) {
         zsm_of(dir + "ja1abc.zsm", "CQWW DX Contest", "Single-op-Assisted 28 MHz CW", "90");
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2016/11/26", "01:00", "K1AR", "25", "05", "28", "CW"),
                       all_line_of("2016/11/26", "01:02", "W1AW", "25", "05", "28", "CW")}));
         return options({}) + open_step("mnuOpen_all", all) + "click main_form kaishi\n";
       }},
      {"multi_two_zsm",
       [](const std::string& dir) {
         zsm_of(dir + "ja1abc.zsm", "CQWW DX Contest", "Multi-Two All Band CW", "150");
         all_qso a = all_line_of("2016/11/26", "02:00", "K1AR", "25", "05", "14", "CW");
         all_qso b = all_line_of("2016/11/26", "02:01", "DL1ABC", "25", "14", "21", "CW");
         // The two contacts are one minute apart on different bands and carry different
         // transmitter numbers, 0 and 1. This is also the one road that asks for Option3 index 4.
         a.tx_no = "0";
         b.tx_no = "1";
         std::string all = put_text(dir + "ja1abc.all", all_text({a, b}));
         return options({}, 4) + open_step("mnuOpen_all", all) + "click main_form kaishi\n";
       }},
      {"iota_all_dialog",
       [](const std::string& dir) {
         std::vector<std::string> lines = {zlog_all_header()};
         // The first element spells out std::tuple and so fixes the element type of the list; the
         // second can then be a plain braced list that is converted to it.
         for (const auto& [time, call, rcvd] :
              {std::tuple{"12:00", "G3ABC", "002EU005"}, {"12:05", "GM3XYZ", "005EU008"}}) {
           all_qso q = all_line_of("2016/07/30", time, call, "001AS206", rcvd, "14", "CW");
           // The received exchange is a three-digit number followed by the island reference, so
           // the last five characters are the multiplier: "002EU005" gives "EU005".
           q.multi1 = right(rcvd, 5);
           q.points = "15";
           q.tx_no = "0";
           lines.push_back(zlog_all_line(q, all_variant::iota));
         }
         std::string all = put_text(dir + "ja1abc.all", lines);
         return options({}) + open_step("mnuOpen_all", all) +
                "click select_cont List1 7\nclick select_cont Option5 1\n"
                "click select_cont Option3 0\nclick select_cont cmdOK\nclick main_form kaishi\n";
       }},
      {"zlo_zsm",
       [](const std::string& dir) {
         zsm_of(dir + "ja1zlo.zsm", "CQ World Wide DX Contest", "Single-op 7 MHz CW",
                "1200 = 40 x 30");
         std::string zlo = put_bytes(
             dir + "ja1zlo.ZLO",
             testing::zlo_bytes(
                 testing::head_named("CQWW DX Contest", "JA1ZLO"),
                 {testing::qso_with([](auto& q) { q.band = 2; }), testing::qso_with([](auto& q) {
                    q.band = 2;
                    q.call = "W1AW";
                  })}));
         return options({}) + open_step("mnuOpen_zlo", zlo) + "click main_form kaishi\n";
       }},
      {"zlo_dialog",
       [](const std::string& dir) {
         std::string zlo =
             put_bytes(dir + "ja1zlo.ZLO",
                       testing::zlo_bytes(testing::head_named("CQWW DX Contest", "JA1ZLO"),
                                          {testing::qso_with([](auto& q) { q.call = "K1AR"; }),
                                           testing::qso_with([](auto& q) { q.call = "W1AW"; })}));
         return options({}) + open_step("mnuOpen_zlo", zlo) +
                "click select_cont List1 3\nclick select_cont Option3 3\n"
                "click select_cont cmdOK\nclick main_form kaishi\n";
       }},
      {"ccc_text",
       [](const std::string& dir) {
         //                    month day time  band call        RST  zone mult country pts
         std::string txt = put_text(dir + "ja1abc.txt",
                                    {"CCC TXT file for CQWW contest from bin",
                                     " 2 20  0012  20   W1AW            599  05  05  K       3",
                                     " 2 20  0015  40   DL1ABC           59  14  14  DL      3"});
         return options({}) + open_step("mnuOpen_txt", txt) +
                "set make_ccc_zsm txtCall JA1ABC\nset make_ccc_zsm txtYear 2023\n"
                "set make_ccc_zsm txtKotei 25\nclick make_ccc_zsm cmdOK\n"
                "click main_form kaishi\n";
       }},
      {"ccc_bin",
       [](const std::string& dir) {
         std::string bytes;
         // The same record is written twice, so the log holds two identical contacts.
         for (int i = 0; i < 2; ++i) bytes += testing::bin_qso(testing::bin_kind::arrl_dx, 26);
         std::string bin = put_bytes(dir + "ja1abc.bin", bytes);
         return options({}) + open_step("mnuOpen_bin", bin) +
                "click set_contest Option1 0\nclick set_contest cmdOK\n"
                "set make_ccc_zsm txtCall JA1ABC\nset make_ccc_zsm txtYear 2023\n"
                "click make_ccc_zsm cmdOK\nclick main_form kaishi\n";
       }},
      {"cabrillo_back",
       [](const std::string& dir) {
         std::string cbr = put_text(
             dir + "ja1abc.cbr",
             {"START-OF-LOG: 3.0", "CONTEST: CQ-WW-CW", "CALLSIGN: JA1ABC",
              "QSO: 14000 CW 2016-11-26 0001 JA1ABC        599 25     K1AR          599 05",
              "QSO: 14000 CW 2016-11-26 0003 JA1ABC        599 25     DL1ABC        599 14",
              "END-OF-LOG:"});
         return options({}) + open_step("mnuOpen_cbr", cbr) + "click main_form kaishi\n";
       }},
      {"waedc_qtc",
       [](const std::string& dir) {
         zsm_of(dir + "ja1abc.zsm", "WAEDC Contest", "Single-op 14 MHz CW", "10");
         all_qso a = all_line_of("2016/08/13", "12:10", "DL1ABC", "001", "005", "14", "CW");
         all_qso b = all_line_of("2016/08/13", "12:00", "OH2AAA", "001", "123", "14", "CW");
         a.points = b.points = "1";
         a.multi1 = b.multi1 = "";
         a.new_multi1 = b.new_multi1 = false;
         a.multi2 = b.multi2 = "";
         a.tx_no = b.tx_no = "0";
         // The QTC note sits in the memo of the OH2AAA contact but names DL1ABC, the station of
         // the other contact, and its time of 1215 is later than both contacts, 12:00 and 12:10.
         b.memo = "[QTC1/1 DL1ABC 2016-08-13 1215 20m]";
         std::string all = put_text(dir + "ja1abc.all", all_text({a, b}));
         // This is the only road that ticks Check8.
         return options({8}) + open_step("mnuOpen_all", all) + "click main_form kaishi\n";
       }},
      {"eqsl_utc",
       [](const std::string& dir) {
         zsm_of(dir + "ja1abc.zsm", "CQWW DX Contest", "Single-op 21 MHz SSB", "300");
         std::string all = put_text(
             dir + "ja1abc.all",
             all_text({all_line_of("2016/11/26", "09:12", "W1AW", "25", "05", "21", "SSB"),
                       all_line_of("2016/11/26", "09:40", "KH6XX", "25", "31", "21", "SSB")}));
         return options({3, 6}) + open_step("mnuOpen_all", all) + "click main_form kaishi\n";
       }},
  };
  return table;
}

class road_matrix : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    // The QTC log is stamped with the clock: every run of the sitting reads the same minute.
    set_qtc_clock([] {
      using namespace std::chrono;
      // A fixed 2026-12-31 07:43 makes the stamped bytes equal in each sitting. With the real
      // clock, two sittings on either side of a minute change would differ without any fault in
      // the roads.
      return sys_time<minutes>{sys_days{2026y / December / 31} + hours{7} + minutes{43}};
    });
    // The dialogs pre-select by words in the whole path ("AR", "WW"): a folder of digits.
    for (int n = 0; logs.empty(); ++n) {
      // create_directory returns false when the folder is already there, and the loop then tries
      // the next number: with kv-4321-0 taken, process 4321 gets kv-4321-1. The closing slash lets
      // callers append names directly.
      std::string p = "/tmp/kv-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (fs::create_directory(p)) logs = p + "/";
    }
  }

  void TearDown() override {
    // The folder is handed over here while its files still exist, so this has to come before
    // remove_all.
    keep_adif_files("", logs);
    std::error_code ec;
    // The error code overload does not throw on a file system error, so a folder that cannot be
    // removed does not keep the clock and the base fixture from being put back.
    fs::remove_all(logs, ec);
    set_qtc_clock(nullptr);
    app_fixture::TearDown();
  }

  // Ends in a slash because the make functions build paths by plain joining, as in dir +
  // "ja1abc.all".
  std::string dir_of(const road& r) { return logs + r.name + "/"; }

  // The program folder and the logs as they are before the first run of a sitting.
  void fresh_folders() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(logs)) fs::remove_all(e.path(), ec);
    for (const auto& e : fs::directory_iterator(app_dir())) fs::remove_all(e.path(), ec);
    // The reference files and the settings are written after the clearing; done earlier, they
    // would be wiped with the rest of the program folder.
    copy_reference_files();
    write_complete_settings();
  }

  // Reads one folder, which must exist, since directory_iterator throws otherwise. The map orders
  // by name, so the order in which the file system lists entries has no effect on a comparison.
  std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
      files[e.path().filename().string()] = bytes_of(e.path().string());
    }
    return files;
  }

  // Runs the roads one after the other in one sitting; the last one's events from its first
  // step on.
  std::string sitting(const std::vector<const road*>& in_turn) {
    fresh_folders();
    std::vector<std::string> scripts;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> inputs;
    // The inputs of all roads in the sitting are written and recorded before any script runs. The
    // record therefore holds inputs only, and files that a run creates later are not mistaken for
    // them.
    for (const road* r : in_turn) {
      fs::create_directories(dir_of(*r));
      scripts.push_back(r->make(dir_of(*r)));
      inputs.emplace_back(dir_of(*r), files_in(dir_of(*r)));
    }
    std::string script;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      // The mark goes in front of the last road only. Two roads give first, mark, second, SHOWN; a
      // single road gives mark, road, SHOWN, so both tails begin at the same point and can be
      // compared as text.
      if (i + 1 == scripts.size()) script += MARK;
      script += scripts[i];
    }
    script += SHOWN;
    std::ostringstream out, err;
    int status = testing::run_drive_script(app_dir(), script, out, err);
    std::string events = out.str();
    // The underscore and the blank after it keep this from matching the line for lblIn, which
    // SHOWN prints at the end.
    std::size_t mark = events.find("main_form.lblIn_ ");
    // If the script stopped before the mark was printed, the whole output is kept, so the report
    // shows how far the first road got.
    std::string tail = mark == std::string::npos ? events : events.substr(mark);
    // The failure is made part of the returned text instead of being asserted here. It then shows
    // up as a difference in a pair, and the solo runs look for "exit " explicitly.
    if (status != 0) tail += "exit " + std::to_string(status) + ": " + err.str();
    // A log and its summary sheet are inputs: no run writes over them.
    for (const auto& [dir, files] : inputs) {
      for (const auto& [name, bytes] : files) {
        // Covers the inputs of both roads, so a second road that writes over the first road's log
        // is caught as well.
        if (bytes_of(dir + name) != bytes) tail += "input changed: " + dir + name + "\n";
      }
    }
    return tail;
  }

  // The root of the road folders, with a closing slash. It is empty until SetUp has created a
  // folder, which is what ends the loop there.
  std::string logs;
};

// The first line where two texts differ, with the line of each.
std::string first_difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    bool ha = static_cast<bool>(std::getline(a, la));
    bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha) la = "(nothing)";
    if (!hb) lb = "(nothing)";
    if (la != lb) return "line " + std::to_string(n) + "\n  fresh: " + la + "\n  after: " + lb;
  }
}

// Returns an empty string when both maps are equal. The first pass finds missing and changed
// files, the second those that only the new run left; names in both maps are dealt with in the
// first pass.
std::string files_difference(const std::map<std::string, std::string>& want,
                             const std::map<std::string, std::string>& got) {
  std::string diff;
  for (const auto& [name, bytes] : want) {
    auto it = got.find(name);
    if (it == got.end()) {
      diff += "  " + name + " missing\n";
    } else if (it->second != bytes) {
      diff += "  " + name + " differs: " + first_difference(bytes, it->second) + "\n";
    }
  }
  for (const auto& [name, bytes] : got) {
    if (!want.count(name)) diff += "  " + name + " is extra\n";
  }
  return diff;
}

// With the 15 roads of the table this makes 15 solo sittings and 15 x 14 = 210 pairs. A pair that
// differs is recorded and the loop goes on, so one run of the test shows every pair that is
// affected.
TEST_F(road_matrix, EverySecondRoadIsTheSameAsInAFreshProgram) {
  const auto& table = roads();
  // The loops would pass without checking anything on an empty table, so a minimum size is
  // demanded first.
  ASSERT_GE(table.size(), 8u);
  std::map<std::string, road_result> alone;
  for (const auto& r : table) {
    road_result& res = alone[r.name];
    res.events = sitting({&r});
    res.files = files_in(dir_of(r));
    // The solo result is the yardstick for all later pairs. A road that already fails alone would
    // fail in the same way as a second road and compare as equal, so the solo text is searched for
    // failures here.
    EXPECT_EQ(res.events.find("exit "), std::string::npos) << r.name << ":\n" << res.events;
    EXPECT_EQ(res.events.find("error "), std::string::npos) << r.name << ":\n" << res.events;
    EXPECT_EQ(res.events.find("input changed"), std::string::npos) << r.name << ":\n" << res.events;
  }
  std::vector<std::string> differing;
  for (const auto& first : table) {
    for (const auto& second : table) {
      // Compares addresses, so just the pairing of a road with itself is left out; A then B and B
      // then A are both run.
      if (&first == &second) continue;
      std::string events = sitting({&first, &second});
      const road_result& want = alone[second.name];
      std::string diff;
      if (events != want.events)
        diff += "  events: " + first_difference(want.events, events) + "\n";
      // Both folders must be read before the next call of sitting(), which deletes them.
      diff += files_difference(want.files, files_in(dir_of(second)));
      // The first road ran alone in its yardstick, so a difference here means that the second road
      // added, changed or removed something in a folder that is not its own.
      std::string first_diff = files_difference(alone[first.name].files, files_in(dir_of(first)));
      if (!first_diff.empty()) diff += "  in the first road's folder:\n" + first_diff;
      if (!diff.empty()) {
        differing.push_back(std::string(first.name) + " then " + second.name);
        ADD_FAILURE() << first.name << " then " << second.name << ":\n" << diff;
      }
    }
  }
  // Repeats the affected pairs as one list after the detailed failures, which is easier to read
  // when many pairs fail for one reason.
  EXPECT_EQ(differing, std::vector<std::string>{});
}

}  // namespace
}  // namespace kv
