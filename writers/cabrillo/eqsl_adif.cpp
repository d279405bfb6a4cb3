/*
 * Turns the written Cabrillo file into an ADIF file for eQSL, one record for each usable QSO line.
 * write_eqsl drives the pass: it reads line by line, has read_written_qso split each QSO line by
 * the layout its caller chose, looks up band and frequency, and lets eqsl_record build the record.
 * eqsl_record works through the shared state().qso fields, which is also how calls_check receives
 * the logged call (qso_call_13) and hands back its result (qso_call). Lines that cannot be used
 * are collected with a reason and reported once the file has been committed.
 */
#include "writers/cabrillo/eqsl_adif.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "app/debug_trace.h"
#include "app/file_names.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "writers/cabrillo/cabrillo_check.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/waedc_qtc_merge.h"
#include "writers/cabrillo/written_qso.h"
#include "writers/summary/summary_notes.h"

namespace kv {
namespace {

// A frequency in kHz of one ADIF band, edges included.
struct band_range {
  std::int64_t low_khz, high_khz;
  std::string_view band;
};

// The ranges must not overlap: adif_band_and_freq runs through the whole table without stopping,
// so a later match would replace an earlier one.
constexpr band_range BANDS_BY_KHZ[] = {
    {1800, 2000, "160M"},        {3500, 4000, "80M"},        {7000, 7300, "40M"},
    {10100, 10150, "30M"},       {14000, 14350, "20M"},      {18068, 18168, "17M"},
    {21000, 21450, "15M"},       {24890, 24990, "12M"},      {28000, 29700, "10M"},
    {50000, 54000, "6m"},        {144000, 148000, "2m"},     {420000, 450000, "70cm"},
    {1240000, 1300000, "23cm"},  {2300000, 2450000, "13cm"}, {5650000, 5925000, "6cm"},
    {10000000, 10500000, "3cm"},
};

// A Cabrillo band word in place of a frequency, its ADIF band and a FREQ inside that band
// ("1.2G" is the 23 cm band, which starts at 1240 MHz).
struct band_word {
  std::string_view word;
  std::string_view band;
  std::string_view mhz;
};

// Compared as whole words before the field is tried as a number; read as kHz, "50" would give
// "0.050" and no band.
constexpr band_word BANDS_BY_WORD[] = {
    {"50", "6m", "50.000"},       {"144", "2m", "144.000"},     {"432", "70cm", "432.000"},
    {"1.2G", "23cm", "1240.000"}, {"2.3G", "13cm", "2300.000"}, {"5.7G", "6cm", "5650.000"},
    {"10G", "3cm", "10000.000"},
};

struct mode_word {
  std::string_view cabrillo;
  std::string_view adif;
};

constexpr mode_word ADIF_MODES[] = {{CBR_MODE_PH, ADIF_MODE_SSB}, {CBR_MODE_RY, ADIF_MODE_RTTY}};

constexpr const char* NOT_IN_ADIF = "次の行は eQSL 用の ADIF ファイルに入れていません。";
constexpr const char* NOT_ASCII =
    "eQSL のコメントの全角文字など ASCII 以外の文字は ADIF ファイルに書けないため、"
    "\"?\" にしました。コメントは半角英数字で設定して下さい。";

// A mode missing from ADIF_MODES is passed through exactly as the Cabrillo line has it.
std::string adif_mode(const std::string& cabrillo) {
  for (const auto& m : ADIF_MODES) {
    if (cabrillo == m.cabrillo) return std::string(m.adif);
  }
  return cabrillo;
}

// Empty text counts as no number, so the conversion in adif_band_and_freq always has at least one
// digit to read.
bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// An ADIF text field holds printable ASCII only: "TNX ありがとう" gives "TNX ?????".
std::string printable_ascii(const std::string& text, bool& replaced) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += text[i++];
      continue;
    }
    // One "?" for each character, whatever its length in UTF-8.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out += '?';
    i += n;
    // Set here but never cleared, so one flag gathers the whole file and the operator gets a
    // single note, however many records were changed.
    replaced = true;
  }
  return out;
}

// One record from one Cabrillo QSO line read as written; `replaced` is set when a character
// had to become "?".
std::string eqsl_record(const written_qso& w, const adif_band_freq& bf, bool& replaced) {
  auto& st = state();
  auto& q = st.qso;
  q.qso_freq = w.freq;
  q.qso_mode = adif_mode(w.mode);
  q.qso_date = replace_all(w.date, "-", "");
  q.qso_hhmm = w.time;
  q.qso_rst_sent = w.rst_sent;
  q.qso_call_13 = w.call;

  const std::string& as_read = q.qso_call_13;
  const std::string& eqsl_com = st.settings.eQSLcom;
  // Positions count from 1 and 0 means no slash. In "KH6/JA1ABC/P" the first slash is at 4 and the
  // last at 11, so the middle part starts at 5 and is 6 characters long.
  const std::int64_t slash_first = instr(as_read, "/");
  std::int64_t slash_last = 0;
  for (std::int64_t at = slash_first; at > 0; at = instr(at + 1, as_read, "/")) slash_last = at;
  std::string comment;
  bool comment_tag = false;
  if (main_form().ctl("Check7").value == 1 && slash_first > 0) {
    if (slash_first == slash_last) {
      calls_check();
    } else {
      // "KH6/JA1ABC/P" gives "JA1ABC".
      q.qso_call = mid(as_read, slash_first + 1, slash_last - slash_first - 1);
    }
    // The call field loses the part beside the slash, so the comment carries the call as logged.
    // It is written even when eQSLcom is empty.
    comment = std::string(EQSL_UR) + as_read + " " + eqsl_com;
    comment_tag = true;
  } else {
    q.qso_call = as_read;
    comment = eqsl_com;
    comment_tag = !eqsl_com.empty();
  }

  std::string record = adif_field(ADIF_CALL, q.qso_call);
  record += adif_field(ADIF_QSO_DATE, q.qso_date, ADIF_TYPE_DATE);
  record += adif_field(ADIF_TIME_ON, q.qso_hhmm);
  record += adif_field(ADIF_MODE, q.qso_mode);
  // A frequency of no band gives no BAND field, never the band of another record.
  if (!bf.band.empty()) record += adif_field(ADIF_BAND, bf.band);
  if (!bf.freq.empty()) record += adif_field(ADIF_FREQ, bf.freq);
  record += adif_field(ADIF_RST_SENT, q.qso_rst_sent);
  if (comment_tag) record += adif_field(ADIF_COMMENT, printable_ascii(comment, replaced));
  record += ADIF_EOR;
  return record;
}

// Every early return leaves the mnuDisp2_out2 menu item as it was; only a committed file enables
// it.
void write_eqsl(written_layout layout) {
  auto& st = state();
  const std::string adi = eqsl_adif_path();
  if (adi.empty()) {
    tell_pass_failure(
        "自局のコールサインが設定されていないため、eQSL 用の ADIF ファイルを作成できません。"
        "\r\n設定でコールサインを入力して下さい。");
    return;
  }
  st.paths.adi_file = adi;
  line_reader in;
  if (!in.open(st.paths.cbr_file)) {
    tell_pass_failure(
        "Cabrillo ファイルを読めないため、eQSL 用の ADIF ファイルを作成できませんでした。"
        "\r\n" +
        st.paths.cbr_file);
    return;
  }
  text_writer out(adi);
  out.line(std::string(ADIF_TITLE) + PROGRAM_VERSION);
  out.line(ADIF_EOH);
  out.line("");
  std::vector<line_problem> skipped;
  bool replaced = false;
  std::string line;
  while (in.next(line)) {
    // Only QSO lines are records; a SOAPBOX line that mentions "QSO:" is text.
    if (!starts_with(line, CBR_QSO)) continue;
    std::string why;
    auto w = read_written_qso(line, layout, &why);
    adif_band_freq bf;
    if (w) {
      bf = adif_band_and_freq(w->freq);
      if (w->mode.empty()) {
        // Both must be empty to refuse the line: "5000" lies in no band but still yields the
        // frequency "5.000", so it gets a record without BAND.
        why = "モードが空白です。";
      } else if (bf.band.empty() && bf.freq.empty()) {
        why = "周波数 (バンド) が読めません。";
      }
    }
    // An empty reason is what lets a line through, so read_written_qso has to give one whenever it
    // returns nothing; *w is read below without another test.
    if (!why.empty()) {
      skipped.push_back({in.line_no(), why + " " + line});
      continue;
    }
    out.line(eqsl_record(*w, bf, replaced));
    out.line("");
  }
  // The notes on replaced characters and skipped lines describe a finished file, so they come only
  // after the commit has succeeded.
  if (!out.commit()) {
    tell_pass_failure("eQSL 用の ADIF ファイルを書けませんでした。\r\n" + out.error());
    return;
  }
  if (replaced) add_red_note(NOT_ASCII);
  if (!skipped.empty()) {
    add_red_note(std::string(NOT_IN_ADIF) + "\r\n" + line_problem_list(st.paths.cbr_file, skipped));
  }
  main_form().ctl("mnuDisp2_out2").enabled = true;
}

}  // namespace

std::string adif_field(std::string_view name, std::string_view value, std::string_view type) {
  std::string tag = "<" + std::string(name) + ":" + num_text(ansi_len(value));
  if (!type.empty()) tag += ":" + std::string(type);
  return tag + ">" + std::string(value);
}

std::string eqsl_adif_path() {
  const auto& p = state().paths;
  const std::string call = trim(state().settings.CALLSIGN);
  if (call.empty()) return {};
  // No separator is added between folder and file name, so whichever folder is used must already
  // end with one.
  const std::string& folder = p.in_dir.empty() ? p.current_dir : p.in_dir;
  return folder + call_file_name(call) + std::string(ADIF_EXT);
}

void conv_eqsl() {
  traced("Public Sub conv_eqsl()", [] { write_eqsl(written_layout::standard); });
}

void conv_eqsl_iota() {
  traced("Public Sub conv_eqsl_iota()", [] { write_eqsl(written_layout::iota); });
}

adif_band_freq adif_band_and_freq(std::string_view cabrillo_freq) {
  const std::string f = trim(cabrillo_freq);
  for (const auto& w : BANDS_BY_WORD) {
    if (f == w.word) return {std::string(w.band), std::string(w.mhz)};
  }
  // Up to 10.5 GHz in kHz: eight figures at most.
  if (!all_digits(f) || f.size() > 8) return {};
  // The eight-digit limit above keeps the value far inside 64 bits, so the conversion result needs
  // no check.
  std::int64_t khz = 0;
  std::from_chars(f.data(), f.data() + f.size(), khz);
  adif_band_freq bf;
  // In MHz with three decimals: "14000" gives "14.000", "1800" "1.800".
  const std::string mhz = num_text(khz / 1000);
  // The remainder has one to three digits and is filled up to three: 7005 splits into "7" and "5"
  // and gives "7.005".
  const std::string part = num_text(khz % 1000);
  bf.freq = mhz + "." + std::string(3 - part.size(), '0') + part;
  for (const auto& b : BANDS_BY_KHZ) {
    if (khz >= b.low_khz && khz <= b.high_khz) bf.band = std::string(b.band);
  }
  return bf;
}

// Splits at the first slash only; eqsl_record calls it just for calls with a single slash and cuts
// out the middle part itself when there are more.
void calls_check() {
  auto& q = state().qso;
  const std::int64_t slash = instr(q.qso_call_13, "/");
  if (slash == 0) {
    q.qso_call = q.qso_call_13;
    return;
  }
  const std::string call_pre = trim(left(q.qso_call_13, slash - 1));
  const std::string call_post = trim(mid(q.qso_call_13, slash + 1));
  // Tested before the lengths, because a short call would lose to the suffix: in "K1A/QRP" both
  // sides have three characters, and a tie goes to the right side.
  if (contains(ucase(call_post), "QRP")) {
    q.qso_call = call_pre;
  } else {
    // The longer side is taken as the call: "JA1ABC/1" compares 6 with 1 and keeps the left,
    // "KH6/JA1ABC" compares 3 with 6 and keeps the right.
    q.qso_call = len(call_pre) > len(call_post) ? call_pre : call_post;
  }
}

}  // namespace kv
