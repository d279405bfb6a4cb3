#pragma once

#include <string>
#include <vector>

#include "app/state.h"
#include "readers/zlog_all_layout.h"
#include "tests/writers/cabrillo/cabrillo_fixture.h"

namespace kv::testing {

// The Cabrillo fixture with an IOTA log: the IOTA variant of the ALL text (as the conversion
// for the IOTA contest writes it), the contest chosen in the selection dialog and the names
// of the summary sheets beside the log as the dispatcher derives them.
class iota_fixture : public cabrillo_fixture {
 protected:
  void SetUp() override {
    cabrillo_fixture::SetUp();
    auto& st = state();
    auto& p = st.paths;
    p.zsm_file = logs + "ja1abc.zsm";
    p.zsm_file_u = logs + "JA1ABC.zsm";
    p.zsm_use = logs + "ja1abc_za2c.zsm";
    st.input.cont_sel = "IOTA Contest";
    st.input.cont_sel2 = "IOTA Contest";
    st.input.cont_name = "IOTA Contest";
    write_cp932(logs + "cont_name.txt", {"IOTA Contest"});
  }

  // One QSO of the IOTA log: the own serial and reference "AS007" sent, the received serial
  // and reference as logged, a new multiplier when `new_multi`.
  static all_qso iota(const std::string& time, const std::string& call, const std::string& sent,
                      const std::string& rcvd, bool new_multi, const std::string& band,
                      const std::string& mode, const std::string& points) {
    all_qso q;
    q.date = "2016/07/30";
    q.time = time;
    q.call = call;
    const bool phone = mode == "SSB";
    q.rst_sent = q.rst_rcvd = phone ? "59" : "599";
    q.sent_exch = sent + "AS007";
    q.rcvd_exch = rcvd;
    q.multi1 = right(rcvd, 5);
    q.new_multi1 = new_multi;
    q.band = band;
    q.mode = mode;
    q.points = points;
    q.tx_no = "0";
    return q;
  }

  // Five QSOs: 7 MHz one (a new multiplier), 14 MHz two (one new, one without reference),
  // 21 MHz two on phone (none new). 63 points, 2 multipliers, score 126.
  static std::vector<all_qso> five_qsos() {
    return {
        iota("12:00", "G3ABC", "001", "002EU005", true, "14", "CW", "15"),
        iota("12:05", "DL1AAA", "002", "010", false, "14", "CW", "3"),
        iota("12:10", "GM3XYZ", "003", "005EU008", true, "7", "CW", "15"),
        iota("12:20", "EA6ZZ", "004", "011EU004", false, "21", "SSB", "15"),
        iota("12:30", "F5XYZ", "005", "012EU005", false, "21", "SSB", "15"),
    };
  }

  // The IOTA ALL text of the chosen log.
  void write_iota_log(const std::vector<all_qso>& qsos) {
    std::vector<std::string> lines = {zlog_all_header()};
    for (const auto& q : qsos) lines.push_back(zlog_all_line(q, all_variant::iota));
    write_cp932(state().paths.in_file, lines);
  }

  // A log of raw lines after the header, for lines the conversion would never write.
  void write_raw_log(const std::vector<std::string>& lines) {
    std::vector<std::string> all = {zlog_all_header()};
    all.insert(all.end(), lines.begin(), lines.end());
    write_cp932(state().paths.in_file, all);
  }

  std::string line_file() const { return logs + "JA1ABC.cbr_2"; }
  std::string copy_file() const { return logs + "JA1ABC.cbr_3"; }
};

}  // namespace kv::testing
