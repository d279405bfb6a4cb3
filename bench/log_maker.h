#pragma once

#include <cstdint>
#include <string>

// Deterministic contest logs of any size for the road benchmark: the same count gives the same
// bytes on every run and every machine.
namespace kv::bench {

// The input formats the benchmark walks.
enum class log_kind { all_log, zlo_log, ccc_text, waedc_all };

// The log's bytes as the logger writes them (CP932, CR LF; ZLO records for the binary log).
std::string make_log(log_kind kind, std::int32_t qsos);

// The logger's summary sheet for the log (CP932, CR LF).
std::string make_sheet(log_kind kind);

}  // namespace kv::bench
