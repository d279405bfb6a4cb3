/*
 * Moves the settings between the program state and the settings file, and takes them over from the
 * older file. One table, ini_keys(), drives both writing and reading, and values travel as a list
 * in the table's order, so position ties a value to its key. write_ini() remembers what it saved
 * and skips a save that would change nothing. Both readers finish by deriving my_call14 and
 * filling Comments_1, which need the call sign and SOAPBOX to be loaded first.
 * save_settings_guarded() relies on the ini_version that a reader stored.
 */
#include "app/ini.h"

#include <utility>
#include <vector>

#include "app/debug_trace.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/profile.h"
#include "platform/stamped_memo.h"
#include "platform/text_file.h"

namespace kv {
namespace {

std::string ini_path() { return state().paths.app_dir + INI_NAME; }

// `trimmed` drops the blanks around a value on writing; `as_held` keeps them. Reading makes no
// such difference and takes the text as the file gives it.
enum class written { trimmed, as_held };

struct ini_key {
  const char* key;
  std::string settings_rec::*field;  // null for version and JIDX_no_Disp_flag
  written how;
  const char* section;
};

// The keys in the order they are written.
const std::vector<ini_key>& ini_keys() {
  // A new key with a text field needs just a row here. A row with a null field needs its own
  // branch in both write_ini() and read_ini().
  static const std::vector<ini_key> keys = {
      {"version", nullptr, written::as_held, INI_SECTION},
      {"CALLSIGN", &settings_rec::CALLSIGN, written::trimmed, INI_SECTION},
      {"CLUB", &settings_rec::CLUB, written::trimmed, INI_SECTION},
      {"OPERATORS", &settings_rec::OPERATORS, written::trimmed, INI_SECTION},
      {"NAME", &settings_rec::NAME, written::trimmed, INI_SECTION},
      {"ADDRESS1", &settings_rec::ADDRESS1, written::trimmed, INI_SECTION},
      {"ADDRESS2", &settings_rec::ADDRESS2, written::trimmed, INI_SECTION},
      {"ADDRESS3", &settings_rec::ADDRESS3, written::trimmed, INI_SECTION},
      {"Comments_1", &settings_rec::Comments_1, written::trimmed, INI_SECTION},
      {"Comments_2", &settings_rec::Comments_2, written::trimmed, INI_SECTION},
      {"Comments_3", &settings_rec::Comments_3, written::trimmed, INI_SECTION},
      {"Comments_4", &settings_rec::Comments_4, written::trimmed, INI_SECTION},
      {"Comments_5", &settings_rec::Comments_5, written::trimmed, INI_SECTION},
      {"Comments_6", &settings_rec::Comments_6, written::trimmed, INI_SECTION},
      {"eQSLcom", &settings_rec::eQSLcom, written::trimmed, INI_SECTION},
      {"JIDX_No", &settings_rec::JIDX_No, written::trimmed, INI_SECTION},
      {"dir_pad", &settings_rec::dir_pad, written::trimmed, INI_SECTION},
      {"e_mail", &settings_rec::e_mail, written::trimmed, INI_SECTION},
      {"e_add2_to", &settings_rec::e_add2_to, written::trimmed, INI_SECTION},
      {"e_add2", &settings_rec::e_add2, written::trimmed, INI_SECTION},
      {"e_add2_use_flag", &settings_rec::e_add2_use_flag, written::trimmed, INI_SECTION},
      {"Set_in_dir", &settings_rec::Set_in_dir, written::trimmed, INI_SECTION},
      {"pad_use_flag", &settings_rec::pad_use_flag, written::trimmed, INI_SECTION},
      {"mode_2_rtty_flag", &settings_rec::mode_2_rtty_flag, written::trimmed, INI_SECTION},
      {"get_freq_flag", &settings_rec::get_freq_flag, written::trimmed, INI_SECTION},
      {"freq19_to_18_flag", &settings_rec::freq19_to_18_flag, written::trimmed, INI_SECTION},
      {"add_qtc_flag", &settings_rec::add_qtc_flag, written::trimmed, INI_SECTION},
      {"jst_to_utc_flag", &settings_rec::jst_to_utc_flag, written::trimmed, INI_SECTION},
      {"for_eQSL_flag", &settings_rec::for_eQSL_flag, written::trimmed, INI_SECTION},
      {"tenki_flag", &settings_rec::tenki_flag, written::trimmed, INI_SECTION},
      {"e_mail_subject_flag", &settings_rec::e_mail_subject_flag, written::trimmed, INI_SECTION},
      {"JIDX_no_Disp_flag", nullptr, written::trimmed, INI_SECTION},
      {"power_sel", &settings_rec::power_sel, written::as_held, INI_SECTION},
      {"operator_sel", &settings_rec::operator_sel, written::as_held, INI_SECTION},
      {"op_iota_island", &settings_rec::op_iota_island, written::as_held, INI_SECTION},
      {"IOTA_class", &settings_rec::IOTA_class, written::as_held, INI_SECTION},
      {"select_cont_yusen", &settings_rec::select_cont_yusen, written::as_held, INI_SECTION},
      {"exe_rec", &settings_rec::exe_rec, written::as_held, INI_MAIN_SECTION},
      {"iota_name_only", &settings_rec::iota_name_only, written::as_held, INI_SECTION},
  };
  return keys;
}

struct cfg_marker {
  const char* marker;
  std::string settings_rec::*field;  // null for JIDX_no_Disp_flag
};

const std::vector<cfg_marker>& cfg_markers() {
  // The colon belongs to the marker and keeps similar names apart: "e_add2:" is not found in a
  // line with "e_add2_to:" or "e_add2_use_flag:". There are no markers for the Comments fields, so
  // a comment from the older file arrives through SOAPBOX.
  static const std::vector<cfg_marker> markers = {
      {"CALLSIGN:", &settings_rec::CALLSIGN},
      {"CLUB:", &settings_rec::CLUB},
      {"OPERATORS:", &settings_rec::OPERATORS},
      {"NAME:", &settings_rec::NAME},
      {"ADDRESS1:", &settings_rec::ADDRESS1},
      {"ADDRESS2:", &settings_rec::ADDRESS2},
      {"ADDRESS3:", &settings_rec::ADDRESS3},
      {"SOAPBOX:", &settings_rec::SOAPBOX},
      {"eQSLcom:", &settings_rec::eQSLcom},
      {"JIDX_No:", &settings_rec::JIDX_No},
      {"Set_in_dir:", &settings_rec::Set_in_dir},
      {"dir_pad:", &settings_rec::dir_pad},
      {"e_mail:", &settings_rec::e_mail},
      {"e_add2_to:", &settings_rec::e_add2_to},
      {"e_add2:", &settings_rec::e_add2},
      {"e_add2_use_flag:", &settings_rec::e_add2_use_flag},
      {"pad_use_flag:", &settings_rec::pad_use_flag},
      {"mode_2_rtty_flag:", &settings_rec::mode_2_rtty_flag},
      {"get_freq_flag:", &settings_rec::get_freq_flag},
      {"freq19_to_18_flag:", &settings_rec::freq19_to_18_flag},
      {"add_qtc_flag:", &settings_rec::add_qtc_flag},
      {"jst_to_utc_flag:", &settings_rec::jst_to_utc_flag},
      {"for_eQSL_flag:", &settings_rec::for_eQSL_flag},
      {"tenki_flag:", &settings_rec::tenki_flag},
      {"e_mail_subject_flag:", &settings_rec::e_mail_subject_flag},
      {"JIDX_no_Disp_flag:", nullptr},
  };
  return markers;
}

// A stored flag outside what a 16-bit number holds reads as 0.
std::int16_t whole_number(std::string_view text) {
  double v = val(text);
  if (!(v >= -32768.5 && v <= 32767.5)) return 0;
  return cint(v);
}

void soapbox_fallback() {
  auto& s = state().settings;
  // A Comments_1 that holds text wins. SOAPBOX itself stays as it is, and write_ini() does not
  // write it, as it has no row in the table.
  if (!trim(s.SOAPBOX).empty() && trim(s.Comments_1).empty()) s.Comments_1 = s.SOAPBOX;
}

// The settings file as the last save left it, with the values that save wrote: while the file's
// stamp is unchanged, a save of the same values would write the same bytes again.
struct saved_settings {
  std::string path;
  file_stamp stamp;
  std::vector<std::string> values;
};

saved_settings& last_saved() {
  // Empty until the first successful save of a run. Its empty path matches no settings path, so
  // that first save goes through in full.
  static saved_settings saved;
  return saved;
}

}  // namespace

void derive_my_call14() {
  auto& s = state().settings;
  // Fourteen blanks are enough for even an empty call sign: "JA1ABC" becomes 20 characters and is
  // cut to the six letters and eight blanks. Whoever changes CALLSIGN must call this again, or
  // my_call14 keeps the old sign.
  s.my_call14 = left(trim(s.CALLSIGN) + space(14), 14);
}

bool write_ini(std::string* error) {
  const auto& s = state().settings;
  const std::string path = ini_path();
  // The value written for a key; a field's is a view of it.
  std::string number;
  // The view may point into `number`, which the next numeric key would overwrite, so each result
  // is compared or copied before another call.
  auto value_of = [&](const auto& k) -> std::string_view {
    std::string_view value;
    // Tested before the null field, because the version row has a null field too. What gets
    // written is the running program's version, not the ini_version that was read.
    if (std::string_view(k.key) == "version") {
      value = PROGRAM_VERSION;
    } else if (!k.field) {
      number = num_text(s.JIDX_no_Disp_flag);
      value = number;
    } else {
      value = s.*k.field;
    }
    return k.how == written::trimmed ? trim_view(value) : value;
  };
  // A power button clicked again, or any save of what is already there, writes nothing. The
  // values are compared where they are, not copied first.
  auto& last = last_saved();
  if (last.path == path && last.values.size() == ini_keys().size()) {
    bool same = true;
    for (std::size_t i = 0; same && i < ini_keys().size(); ++i) {
      same = value_of(ini_keys()[i]) == last.values[i];
    }
    // The disk is asked only when all values match. A file without a stamp, or with another one
    // than after the last save, was changed from outside and is written again.
    auto now = same ? file_stamp_of(path) : std::nullopt;
    if (now && last.stamp == *now) return true;
  }
  std::vector<std::string> values;
  values.reserve(ini_keys().size());
  // Copied into strings here, as the views would not survive the reuse of `number` and the record
  // must outlive this call.
  for (const auto& k : ini_keys()) values.emplace_back(value_of(k));

  // Forgotten before the attempt: if the save fails, the next call must write again and not take
  // the old record as proof that the file is up to date.
  last = {};
  profile_file file;
  // Starts from the file's present contents; the loop then sets the table's keys and no others.
  file.load(path);
  for (std::size_t i = 0; i < values.size(); ++i) {
    file.set(ini_keys()[i].section, ini_keys()[i].key, values[i]);
  }
  if (!file.save(path, error)) return false;
  // The stamp is taken after the save, so it describes the bytes just written. If none can be had,
  // the record stays empty and the next save writes in full.
  if (auto after = file_stamp_of(path)) last = {path, *after, std::move(values)};
  return true;
}

namespace {

// The settings file's values in the order of ini_keys(), then SOAPBOX.
bool read_ini_values(const std::string& path, std::vector<std::string>& values) {
  profile_file file;
  file.load(path);
  // Appends, so `values` has to come in empty for the positions to agree with ini_keys().
  for (const auto& k : ini_keys()) values.push_back(file.get(k.section, k.key));
  values.push_back(file.get(INI_SECTION, "SOAPBOX"));
  return true;
}

}  // namespace

void read_ini() {
  auto& s = state().settings;
  static stamped_memo<std::vector<std::string>> memo;
  const std::vector<std::string>* read = memo.get(ini_path(), read_ini_values);
  // A missing file reads as empty settings.
  const std::vector<std::string> none(ini_keys().size() + 1);
  const std::vector<std::string>& values = read ? *read : none;
  const auto& keys = ini_keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    const std::string& value = values[i];
    if (std::string_view(k.key) == "version") {
      s.ini_version = value;
    } else if (!k.field) {
      s.JIDX_no_Disp_flag = whole_number(value);
    } else {
      s.*k.field = value;
    }
  }
  s.SOAPBOX = values.back();
  derive_my_call14();
  soapbox_fallback();
}

void read_Korvanel_cfg() {
  traced("Public Sub read_Korvanel_cfg()", [] {
    auto& s = state().settings;
    line_reader r;
    // Without the file the settings stay untouched, and the two steps at the end are skipped as
    // well. Unlike read_ini(), this reader also leaves alone a field whose marker does not turn
    // up.
    if (!r.open(state().paths.app_dir + OLD_CFG_NAME)) return;
    std::string line;
    while (r.next(line)) {
      std::int64_t ver = instr(line, "ver");
      if (ver > 0) s.ini_version = trim(mid(line, ver + 3));
      for (const auto& m : cfg_markers()) {
        if (!contains(line, m.marker)) continue;
        // What remains of the line without its marker is the value: "CALLSIGN: JA1ABC" gives
        // "JA1ABC". If a marker occurs on several lines, the last one counts.
        std::string value = trim(replace_all(line, m.marker, ""));
        if (m.field) {
          s.*m.field = value;
        } else {
          s.JIDX_no_Disp_flag = whole_number(value);
        }
      }
    }
    // Inside the traced body, so a vb_error raised here reaches the debug error handler when
    // tracing is on.
    derive_my_call14();
    soapbox_fallback();
  });
}

void default_iota_island() {
  // A reference, so the assignment changes the settings themselves. Neither reader calls this
  // function; a blank island stays blank until a caller asks for the default.
  auto& island = state().settings.op_iota_island;
  if (trim(island).empty()) island = "Honshu Island";
}

bool save_settings_guarded(std::string* error) {
  // The version test is an exact text comparison against the value last read, so settings read
  // from a file of another version, or not read at all, do not overwrite the file. A skipped save
  // also returns true, so true does not prove that the file holds the current settings.
  if (!file_exists(ini_path()) || state().settings.ini_version != PROGRAM_VERSION) return true;
  return write_ini(error);
}

}  // namespace kv
