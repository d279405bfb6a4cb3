// Writes the harnesses' seed corpus, one folder per format, from the tests' own record
// builders and golden files: korvanel-fuzz-seeds OUT_DIR (the tree keeps tests/fuzz/corpus).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/steps.h"
#include "app/text.h"
#include "dialogs/set_contest.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "readers/zlog_all_layout.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/fuzz/fuzz_setup.h"
#include "tests/readers/zlo/zlo_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::testing;

// The root of the corpus tree; main sets it before any seed function runs, since both seed and the
// read-back in ccc_txt_seeds build their paths from it.
std::string g_out;

// Creates the format's folder when needed and replaces a seed of the same name, so two seeds
// sharing format and name leave only the later one. Binary mode keeps the CR LF line ends and zero
// bytes exactly as built.
void seed(const std::string& format, const std::string& name, const std::string& bytes) {
  fs::create_directories(g_out + "/" + format);
  std::ofstream f(g_out + "/" + format + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Records start from the fixture's defaults and override only the fields a case is about; these
// seeds carry no leading choice byte.
void zlo_seeds() {
  zlo_qso_fields phone = qso_with([](auto& q) {
    q.mode = 1;
    q.band = 5;
    q.call = "W1AW";
    q.rst_sent = q.rst_rcvd = 59;
    q.memo = "ｺﾒﾝﾄ";
  });
  zlo_qso_fields multi = qso_with([](auto& q) {
    q.band = 2;
    q.op = "abc";
    q.tx = 1;
    q.multi2 = "P";
    q.new_multi2 = 1;
  });
  seed("zlo", "cqww", zlo_bytes(head_named("CQWW DX Contest"), {zlo_qso_fields{}, phone}));
  seed("zlo", "jidx", zlo_bytes(head_named("JIDX Contest"), {zlo_qso_fields{}, multi}));
  seed("zlo", "arrl_dx_power",
       zlo_bytes(head_named("ARRL International DX Contest (DX)"),
                 {qso_with([](auto& q) { q.rcvd = "1500"; }), phone}));
  seed("zlo", "waedc", zlo_bytes(head_named("WAEDC Contest"), {zlo_qso_fields{}, multi}));
  seed("zlo", "iota", zlo_bytes(head_named("IOTA Contest"), {zlo_qso_fields{}}));
  // A header followed by no records at all, the empty case of the format.
  seed("zlo", "header_only", zlo_bytes(head_named("CQ WPX Contest"), {}));
}

// The first byte picks the contest dialog's button: 0 ARRL DX, 1 IARU, 2 CQWW, 3 JIDX, 4 WPX.
void ccc_bin_seeds() {
  // `button` becomes the seed's first byte, while `kind` and `size` shape the records. ARRL DX and
  // IARU appear with two record sizes under the same button.
  struct form_seed {
    const char* name;
    char button;
    bin_kind kind;
    int size;
  } forms[] = {
      {"arrl_dx_26", 0, bin_kind::arrl_dx, 26}, {"arrl_dx_27", 0, bin_kind::arrl_dx, 27},
      {"iaru_26", 1, bin_kind::iaru, 26},       {"iaru_27", 1, bin_kind::iaru, 27},
      {"cqww_33", 2, bin_kind::cqww, 33},       {"jidx_33", 3, bin_kind::jidx, 33},
      {"cqwpx_35", 4, bin_kind::cqwpx, 35},
  };
  for (const auto& f : forms) {
    // The count-and-character constructor stores one byte even when the button is 0, which a C
    // string would take as its end.
    std::string bytes(1, f.button);
    for (int i = 0; i < 3; ++i) bytes += bin_qso(f.kind, f.size);
    seed("ccc_bin", f.name, bytes);
  }
}

// The CCC text logs the program's own binary converter makes of the binary seeds, as the
// contest dialog's OK writes them.
void ccc_txt_seeds() {
  using namespace kv::fuzz;
  // Chooses the log name once, so the state already holds the names derived from test.bin; the
  // loop then only replaces that file's bytes.
  start_once([] { choose_log("mnuOpen_bin", "test.bin", ""); });
  // Takes whatever ccc_bin_seeds left on disk, so that function has to run first.
  for (auto& e : fs::directory_iterator(g_out + "/ccc_bin")) {
    auto bytes = kv::read_file_bytes(e.path().string());
    // Emptying the log folder here keeps the previous seed's test_cb2t.txt from being picked up as
    // this one's result.
    reset();
    // The first byte is the button choice and no part of the log, so it is cut off before writing.
    write_log("test.bin", bytes->substr(1));
    at_boundary("set_contest", [&] {
      kv::show_set_contest();
      kv::form* dialog = kv::forms().find(kv::SET_CONTEST_FORM);
      // The cut-off byte serves as the index of the option button: 3 selects JIDX for jidx_33.
      dialog->set_value("Option1", (*bytes)[0], 1);
      dialog->click("cmdOK");
    });
    // A conversion that left no text file adds no seed. The converted text is stored without a
    // choice byte.
    if (auto text = kv::read_file_bytes(log_folder() + "test_cb2t.txt")) {
      seed("ccc_txt", e.path().filename().string(), *text);
    }
  }
  seed("ccc_txt", "zlog_txt_refused", cp932_lines({"mon day time  callsign"}));
}

// `name` is relative to tests/golden in the source tree and must be an existing file, because the
// result is dereferenced at once.
std::string golden(const std::string& name) {
  return *kv::read_file_bytes(std::string(KORVANEL_SOURCE_DIR) + "/tests/golden/" + name);
}

void zsm_seeds() {
  seed("zsm", "cqww_ph",
       cp932_lines({"CQWW DX Contest", "Call sign: JA1ABC", "Category: Single-op 28 MHz Ph",
                    "Operators: JA1ABC", "Total score : 1200"}));
  seed("zsm", "jidx_all_band",
       cp932_lines({"JIDX Contest", "Call sign: JA1ABC", "Category: Multi-op All Band Mixed",
                    "Total score : 35"}));
  seed("zsm", "too_few_items", cp932_lines({"CQ WPX Contest", "Category: Single-op"}));
  for (const char* g : {"cqww", "waedc", "general", "cqwpx"}) {
    seed("zsm", std::string("program_") + g, golden(std::string("writers/summary/") + g + ".zsm"));
  }
}

// Builds a record with fixed date, points and transmitter number, so cases differ only in what the
// arguments say. Both multipliers are "-" until a caller replaces them.
kv::all_qso all_line_qso(const char* time, const char* call, const char* sent, const char* rcvd,
                         const char* band, const char* mode, const char* memo = "") {
  kv::all_qso q;
  q.date = "2016/08/13";
  q.time = time;
  q.call = call;
  // SSB gets the two-digit report, other modes such as CW and RTY get 599. Wrapping `mode` in a
  // string compares the text instead of two pointers.
  q.rst_sent = q.rst_rcvd = std::string(mode) == "SSB" ? "59" : "599";
  q.sent_exch = sent;
  q.rcvd_exch = rcvd;
  q.multi1 = "-";
  q.multi2 = "-";
  q.band = band;
  q.mode = mode;
  q.points = "3";
  q.tx_no = "0";
  q.memo = memo;
  return q;
}

// The header comes first, then one line per record in the given order; an empty list gives a log
// of the header alone. `variant` affects the record lines only.
std::string all_text(const std::vector<kv::all_qso>& qsos,
                     kv::all_variant variant = kv::all_variant::standard) {
  std::vector<std::string> lines = {kv::zlog_all_header()};
  for (const auto& q : qsos) lines.push_back(kv::zlog_all_line(q, variant));
  return cp932_lines(lines);
}

// The first byte of an ALL seed names the contest list's row: 0 ARRL DX, 2 CQ WPX, 3 CQ WW,
// 5 JIDX, 6 WAEDC.
void all_seeds() {
  // The first memo names DL1ABC at 1203 on 20m, which the second record matches. The second memo
  // names DL5QQQ at 1230, a call no record here has, so both a matched and an unmatched QTC are
  // present.
  auto waedc = all_text({
      all_line_qso("11:50", "OH2AAA", "001", "123", "14", "CW",
                   "[QTC1/2 DL1ABC 2016-08-13 1203 20m]"),
      all_line_qso("12:03", "DL1ABC", "003", "078", "14", "CW"),
      all_line_qso("12:20", "OK1CCC", "006", "200", "3.5", "SSB",
                   "[QTC2/1 DL5QQQ 2016-08-13 1230 80m]"),
  });
  auto cqww = all_text({all_line_qso("00:01", "W1AW", "25", "05", "14", "CW"),
                        all_line_qso("00:05", "JA1XYZ", "25", "25", "21", "SSB"),
                        all_line_qso("00:09", "VK2AAA", "25", "30", "1.9", "RTY")});
  auto arrl = all_text({all_line_qso("00:01", "W1AW", "100", "MA", "14", "CW"),
                        all_line_qso("00:02", "K6XX", "1000", "CA", "7", "CW")});
  auto jidx = all_text({all_line_qso("01:00", "W1AW", "13", "05", "14", "CW"),
                        all_line_qso("01:10", "DL1ABC", "13", "14", "7", "CW")});
  // The row byte is built as a one-character string because a "\0" literal would convert to an
  // empty string and lose row 0.
  seed("all", "arrl_dx", std::string(1, '\0') + arrl);
  seed("all", "cq_wpx", std::string(1, '\2') + cqww);
  seed("all", "cq_ww", std::string(1, '\3') + cqww);
  seed("all", "jidx", std::string(1, '\5') + jidx);
  seed("all", "waedc", std::string(1, '\6') + waedc);
  seed("all", "header_only", std::string(1, '\3') + all_text({}));

  // No row byte here, as the WAEDC harness fixes its row. split_two cuts at the "=====" line: the
  // ALL text before it, the Cabrillo file after it.
  seed("waedc", "merge", waedc + "=====\r\n" + golden("writers/cabrillo/za2c_waedc.cbr"));
  seed("waedc", "merged_before",
       waedc + "=====\r\n" + golden("writers/cabrillo/qtc/waedc_merged.cbr"));

  auto iota = [](const char* time, const char* call, const char* sent, const char* rcvd,
                 bool is_new, const char* band, const char* mode) {
    auto q = all_line_qso(time, call, sent, rcvd, band, mode);
    // The multiplier is the tail of the received exchange: "002EU005" gives "EU005". The exchange
    // "010" has only a serial number and no island reference.
    q.multi1 = kv::right(rcvd, 5);
    q.new_multi1 = is_new;
    return q;
  };
  seed("iota", "five",
       all_text({iota("12:00", "G3ABC", "001AS007", "002EU005", true, "14", "CW"),
                 iota("12:05", "DL1AAA", "002AS007", "010", false, "14", "CW"),
                 iota("12:20", "EA6ZZ", "004AS007", "011EU004", false, "21", "SSB")},
                kv::all_variant::iota));
}

// Each golden file goes unchanged into two corpora, one for each harness that reads Cabrillo text.
void cabrillo_seeds() {
  for (const char* g : {"drive_cq_ww_summary.cbr", "header_every_line.cbr", "za2c_arrl_10.log",
                        "za2c_arrl_dx.log", "za2c_cq_wpx.cbr", "za2c_cq_ww.cbr", "za2c_waedc.cbr",
                        "iota/iota_mixed.cbr", "qtc/waedc_merged.cbr"}) {
    // Drops the subfolder, so "iota/iota_mixed.cbr" is stored as "iota_mixed.cbr"; file names in
    // the list must therefore differ even across subfolders.
    std::string name = fs::path(g).filename().string();
    auto bytes = golden(std::string("writers/cabrillo/") + g);
    seed("cbr_2_zlog_txt", name, bytes);
    seed("cbr_passes", name, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvanel-fuzz-seeds OUT_DIR\n");
    return 2;
  }
  g_out = argv[1];
  zlo_seeds();
  ccc_bin_seeds();
  // Has to follow ccc_bin_seeds, whose output folder it converts.
  ccc_txt_seeds();
  zsm_seeds();
  all_seeds();
  cabrillo_seeds();
  return 0;
}
