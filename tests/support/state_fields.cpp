/*
 * Turns a field name given as text into the current value of that field in the shared state, also
 * as text. A constant table pairs a field's spelling with a function instantiated for that one
 * field, so no value is stored here: state_value splits an optional index off the name, scans the
 * table and runs the matching function on state() at the time of the call. A malformed name, an
 * unknown field and an index that does not fit all end in nullopt, so a caller cannot tell them
 * apart. state_field_names lists the same table.
 */
#include "tests/support/state_fields.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string_view>

#include "app/state.h"

namespace kv::testing {
namespace {

using getter = std::optional<std::string> (*)(const program_state& s,
                                              std::optional<std::size_t> index);

// The name points at a string literal made by FIELD, so it lives as long as the program. The
// getter can be a plain function pointer because record and field are template arguments of get,
// not captured data.
struct field_entry {
  const char* name;
  getter get;
};

// Lets value_of treat text and number fields alike. The text comes back without quotes or escapes.
std::string text_of(const std::string& v) { return v; }

// A field of a type that is neither text nor integral has no overload and stops the build. So does
// a bool, since std::to_chars deletes that overload.
template <std::integral T>
std::string text_of(T v) {
  // A 64-bit value needs at most 20 characters, sign included, so the conversion cannot run out of
  // room and ec is not looked at.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // std::to_chars writes no terminating zero; the end pointer gives the length.
  return std::string(buf, end);
}

// Chosen for a field that is no std::array. A text counts as one value, so "CALLSIGN[0]" is
// refused and does not pick a character.
template <class T>
std::optional<std::string> value_of(const T& v, std::optional<std::size_t> index) {
  if (index) return std::nullopt;
  return text_of(v);
}

// More specialized than the overload above, so overload resolution prefers it for a std::array
// field. The index is used as it stands, from 0 to N - 1, with no shift for tables whose first
// used element is 1.
template <class T, std::size_t N>
std::optional<std::string> value_of(const std::array<T, N>& v, std::optional<std::size_t> index) {
  // The test for a missing index has to come first, as the second half dereferences it.
  if (!index || *index >= N) return std::nullopt;
  return text_of(v[*index]);
}

// One instantiation per field, which gives all fields the one signature that field_entry stores.
// The expression groups from the left: s.*Rec is the record, and .*Field then picks the field in
// it.
template <auto Rec, auto Field>
std::optional<std::string> get(const program_state& s, std::optional<std::size_t> index) {
  return value_of(s.*Rec.*Field, index);
}

// The name is the field's own spelling, so the table cannot name a field wrongly.
// clang-format off
#define FIELD(rec, field) \
  field_entry { #field, &get<&program_state::rec, &decltype(program_state::rec)::field> }
// clang-format on

// Every field of every record of app/state.h, in the header's order.
const field_entry FIELDS[] = {
    FIELD(settings, ini_version),
    FIELD(settings, ini_file),
    FIELD(settings, settings_missing),
    FIELD(settings, settings_loaded),
    FIELD(settings, ini_present),
    FIELD(settings, CALLSIGN),
    FIELD(settings, my_call14),
    FIELD(settings, CLUB),
    FIELD(settings, OPERATORS),
    FIELD(settings, NAME),
    FIELD(settings, ADDRESS1),
    FIELD(settings, ADDRESS2),
    FIELD(settings, ADDRESS3),
    FIELD(settings, Comments_1),
    FIELD(settings, Comments_2),
    FIELD(settings, Comments_3),
    FIELD(settings, Comments_4),
    FIELD(settings, Comments_5),
    FIELD(settings, Comments_6),
    FIELD(settings, SOAPBOX),
    FIELD(settings, eQSLcom),
    FIELD(settings, JIDX_No),
    FIELD(settings, JIDX_no_Disp_flag),
    FIELD(settings, e_mail),
    FIELD(settings, e_add2_use_flag),
    FIELD(settings, e_add2_to),
    FIELD(settings, e_add2),
    FIELD(settings, Set_in_dir),
    FIELD(settings, dir_pad),
    FIELD(settings, pad_use),
    FIELD(settings, pad_use_flag),
    FIELD(settings, mode_2_rtty_flag),
    FIELD(settings, for_eQSL_flag),
    FIELD(settings, get_freq_flag),
    FIELD(settings, freq19_to_18_flag),
    FIELD(settings, jst_to_utc_flag),
    FIELD(settings, tenki_flag),
    FIELD(settings, add_qtc_flag),
    FIELD(settings, e_mail_subject_flag),
    FIELD(settings, power_sel),
    FIELD(settings, operator_sel),
    FIELD(settings, select_cont_yusen),
    FIELD(settings, IOTA_class),
    FIELD(settings, op_iota_island),
    FIELD(settings, iota_name_only),
    FIELD(settings, exe_rec),
    FIELD(settings, ver_banner),
    FIELD(paths, app_dir),
    FIELD(paths, app_drive),
    FIELD(paths, in_file),
    FIELD(paths, in_dir),
    FIELD(paths, in_file_name),
    FIELD(paths, in_file_ext),
    FIELD(paths, in_file_dir),
    FIELD(paths, in_file_stem_dot),
    FIELD(paths, in_file_copy),
    FIELD(paths, in_file_trim),
    FIELD(paths, in_file_stem),
    FIELD(paths, in_file_used),
    FIELD(paths, zsm_file),
    FIELD(paths, zsm_file_u),
    FIELD(paths, zsm_use),
    FIELD(paths, za2c_zsm_file),
    FIELD(paths, zz2c_zsm_file),
    FIELD(paths, ct2c_zsm_file),
    FIELD(paths, cb2c_zsm_file),
    FIELD(paths, z2a_file),
    FIELD(paths, z2a_disp_all),
    FIELD(paths, z2a_disp_zlo),
    FIELD(paths, cb2t_file),
    FIELD(paths, jarl_file),
    FIELD(paths, cbr_file),
    FIELD(paths, cbr_by_call2),
    FIELD(paths, log_file),
    FIELD(paths, adi_file),
    FIELD(paths, qtc_file),
    FIELD(paths, disp_path_src),
    FIELD(paths, disp_path),
    FIELD(paths, current_dir),
    FIELD(input, in_type),
    FIELD(input, in_type_zsm),
    FIELD(input, in_ext_u),
    FIELD(input, in_mode),
    FIELD(input, zsm_kind),
    FIELD(input, cont_name),
    FIELD(input, cont_sel),
    FIELD(input, cont_sel2),
    FIELD(input, cont_name_ccc),
    FIELD(input, ccc_key),
    FIELD(input, contest_cfg_count),
    FIELD(input, contest_cfg_note),
    FIELD(input, contest_cfg_key),
    FIELD(input, contest_cfg_name),
    FIELD(input, contest_cfg_field3),
    FIELD(input, zlo_contest),
    FIELD(input, zlo_utc),
    FIELD(input, zlo_mode),
    FIELD(input, zlo_band),
    FIELD(input, my_call),
    FIELD(input, power_str),
    FIELD(input, kotei),
    FIELD(input, kotei_in),
    FIELD(input, kotei_yusen),
    FIELD(input, ccc_bin_len),
    FIELD(input, this_year),
    FIELD(input, in_damage),
    FIELD(category, CAT_OPERATOR),
    FIELD(category, CAT_BAND),
    FIELD(category, CAT_MODE),
    FIELD(category, CAT_POWER),
    FIELD(category, CAT_STATION),
    FIELD(category, CAT_TRANSMITTER),
    FIELD(category, CAT_OVERLAY),
    FIELD(category, cbr_contest),
    FIELD(category, cbr_category),
    FIELD(category, cat_operator),
    FIELD(category, cat_operator_sp),
    FIELD(category, cat_power),
    FIELD(category, cat_band),
    FIELD(category, band_text),
    FIELD(category, cat_mode),
    FIELD(category, cat_sum),
    FIELD(category, zsm_cat_text),
    FIELD(category, zsm_category),
    FIELD(category, jidx_cat_code),
    FIELD(category, jidx_band_mode),
    FIELD(category, jidx_lf_hf),
    FIELD(category, mode_idx),
    FIELD(category, band_idx),
    FIELD(category, power_idx),
    FIELD(category, operator_idx),
    FIELD(category, time_idx),
    FIELD(category, transmitter_idx),
    FIELD(category, station_idx),
    FIELD(category, sel_mode),
    FIELD(category, sel_band),
    FIELD(category, cat_line),
    FIELD(category, cat_part_op),
    FIELD(category, cat_part_band),
    FIELD(category, cat_part_power),
    FIELD(category, cat_part_mode),
    FIELD(category, cat_part_tx),
    FIELD(category, tx_no_flag),
    FIELD(category, op3_index),
    FIELD(category, new_op_word),
    FIELD(counts, cnt_qso),
    FIELD(counts, cnt_pts),
    FIELD(counts, cnt_qtc),
    FIELD(counts, cnt_mult1),
    FIELD(counts, cnt_mult2),
    FIELD(counts, tot_qso),
    FIELD(counts, tot_pts),
    FIELD(counts, tot_qtc),
    FIELD(counts, tot_mult1),
    FIELD(counts, tot_mult2),
    FIELD(counts, cnt_mode_cw),
    FIELD(counts, cnt_mode_ph),
    FIELD(counts, cnt_mode_ry),
    FIELD(counts, cnt_mode_fm),
    FIELD(counts, tot_qso_bands),
    FIELD(counts, total_score),
    FIELD(counts, total_score_text),
    FIELD(counts, jidx_score_text),
    FIELD(qso, qso_freq),
    FIELD(qso, qso_mode),
    FIELD(qso, qso_year),
    FIELD(qso, qso_month),
    FIELD(qso, qso_day),
    FIELD(qso, qso_date),
    FIELD(qso, qso_time),
    FIELD(qso, qso_hhmm),
    FIELD(qso, qso_time_col),
    FIELD(qso, qso_call),
    FIELD(qso, qso_call_13),
    FIELD(qso, qso_rst_sent),
    FIELD(qso, qso_rst_rcvd),
    FIELD(qso, qso_sent_exch),
    FIELD(qso, qso_rcvd_exch),
    FIELD(qso, qso_multi1),
    FIELD(qso, qso_multi2),
    FIELD(qso, qso_points),
    FIELD(qso, qso_col80),
    FIELD(qso, qso_tx_no),
    FIELD(window, in_file_keep),
    FIELD(window, get_zsm1),
    FIELD(window, get_zsm2),
    FIELD(window, get_zsm3),
    FIELD(window, get_zsm4),
    FIELD(window, get_zsm_color),
    FIELD(window, cont_sel_keep),
    FIELD(window, kept_for_file),
    FIELD(window, kept_contest),
    FIELD(window, kept_groups),
    FIELD(window, msg_text),
    FIELD(window, start_ng),
    FIELD(window, start_ok_a),
    FIELD(window, start_ok_b),
    FIELD(window, disp_file),
    FIELD(window, overlay_caller),
    FIELD(window, send_add_flag),
    FIELD(mail, mail_add_note),
    FIELD(mail, zsm_send),
    FIELD(mail, send_to),
    FIELD(mail, send_subject),
    FIELD(mail, mail_contest),
    FIELD(mail, send_subject_short),
    FIELD(mail, mail_mode),
    FIELD(debug, debug_flag),
    FIELD(debug, debug_open),
    FIELD(fno, fno_in),
    FIELD(fno, fno_in2),
    FIELD(fno, fno_out),
    FIELD(fno, fno_ini),
    FIELD(fno, fno_conv),
    FIELD(fno, fno_old_cfg),
    FIELD(fno, fno_out2),
    FIELD(fno, fno_view),
    FIELD(fno, fno_cont_cfg),
    FIELD(fno, fno_spare),
    FIELD(fno, fno_jarl),
    FIELD(work, line_in),
    FIELD(work, work_text),
    FIELD(work, file_line_count),
    FIELD(work, ksort_param),
    FIELD(work, input_notes),
};

#undef FIELD

// "cnt_qso[3]" -> {"cnt_qso", 3}; "total_score" -> {"total_score", none}; false if malformed.
bool split_name(std::string_view name, std::string_view& bare, std::optional<std::size_t>& index) {
  // The first bracket decides. In "a[1][2]" the digits would be "1][2", which the number check
  // below turns down.
  std::size_t open = name.find('[');
  if (open == std::string_view::npos) {
    bare = name;
    // The index is cleared here so that a value left in the caller's variable cannot pass for one
    // that was written.
    index.reset();
    return true;
  }
  // A bracket was found, so the name is not empty and back() is valid. For "x[]" open is 1 and the
  // size 3, so 1 + 2 >= 3 refuses the empty index; "x[3]" has size 4 and passes.
  if (name.back() != ']' || open + 2 >= name.size()) return false;
  // For "cnt_qso[3]" open is 7 and the size 10, so one character is taken from position 8: "3".
  std::string_view digits = name.substr(open + 1, name.size() - open - 2);
  std::size_t n = 0;
  // For an unsigned type from_chars takes no blank, plus or minus sign. Leading zeros are
  // accepted, so "[03]" means 3.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The error code catches an index with no digit at the start or one too large for size_t; the
  // end pointer catches a rest such as the "x" in "3x".
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  // The results are written only after the checks have passed, so a false return leaves both
  // untouched. The bare name is a view into the caller's text and must not outlive it.
  bare = name.substr(0, open);
  index = n;
  return true;
}

}  // namespace

// The views made here point into `name`, which outlives the call. Names are compared exactly, case
// included: "CAT_POWER" and "cat_power" are two different fields.
std::optional<std::string> state_value(const std::string& name) {
  std::string_view bare;
  std::optional<std::size_t> index;
  if (!split_name(name, bare, index)) return std::nullopt;
  for (const auto& f : FIELDS) {
    // The first match ends the search even when its getter gives nullopt, as for "cnt_qso" without
    // an index. Two records with a field of the same spelling would therefore leave the later one
    // out of reach.
    if (bare == f.name) return f.get(state(), index);
  }
  return std::nullopt;
}

// Names come in table order. A name of an array field needs an index added before state_value
// gives a value for it.
std::vector<std::string> state_field_names() {
  std::vector<std::string> out;
  for (const auto& f : FIELDS) out.emplace_back(f.name);
  return out;
}

}  // namespace kv::testing
