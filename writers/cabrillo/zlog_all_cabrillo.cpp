#include "writers/cabrillo/zlog_all_cabrillo.h"

#include "app/state.h"
#include "platform/text_file.h"
#include "writers/cabrillo/all_qso_record.h"
#include "writers/cabrillo/cabrillo_output.h"
#include "writers/cabrillo/cabrillo_words.h"
#include "writers/cabrillo/qso_line_formatters.h"

namespace kv {

void write_zlog_all_cabrillo(const std::string& input, const std::string& output,
                             const cabrillo_header_rules& rules) {
  auto& st = state();
  line_reader in;
  if (input.empty() || !in.open(input)) {
    report_unreadable_input(input);
    return;
  }
  text_writer out(output);
  std::string line;
  in.next(line);
  write_cabrillo_header(out, cabrillo_header(rules));

  // The first QSO has no line before it: a mode or band without a Cabrillo word gives a blank
  // field (which the check reports), not a word a dialog left behind.
  st.qso.qso_mode.clear();
  st.qso.qso_freq.clear();
  const qso_family family = formatter_for_all(st.input.cont_name);
  while (in.next(line)) {
    st.work.line_in = line;
    all_line_to_qso();
    print_qso_line(family, out);
  }
  out.line(CBR_END_OF_LOG);
  commit_cabrillo(out);
}

}  // namespace kv
