#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/text_file.h"
#include "tests/support/app_fixture.h"

namespace kv::testing {

// A CCC binary record's fields at their byte offsets: numbers of one or two bytes (low byte
// first) and texts filled with blanks. Each contest puts its own fields at its own offsets.
struct bin_field_at {
  int offset;
  int width;
  std::string text;  // a text field; empty for a number
  int number = 0;
};

inline std::string bin_record(int size, const std::vector<bin_field_at>& fields) {
  std::string r(static_cast<std::size_t>(size), ' ');
  for (const auto& f : fields) {
    for (int i = 0; i < f.width; ++i) {
      char c = f.text.empty() ? static_cast<char>((f.number >> (8 * i)) & 0xff)
                              : (i < static_cast<int>(f.text.size()) ? f.text[i] : ' ');
      r[static_cast<std::size_t>(f.offset + i)] = c;
    }
  }
  return r;
}

// The binary contests' record layouts, filled with one QSO: 20 May 12:34, W1AW on 20 m CW.
enum class bin_kind { arrl_dx, iaru, cqww, jidx, cqwpx };

inline std::string bin_qso(bin_kind kind, int size) {
  std::vector<bin_field_at> f = {{0, 1, "", 5}, {1, 1, "", 20}, {2, 2, "", 1234}, {4, 10, "W1AW"}};
  switch (kind) {
    case bin_kind::arrl_dx:  // exchange, band, mode, power code 10 (KW), points, multiplier
      f.insert(f.end(), {{15, 4, "MA"},
                         {19, 1, "", 3},
                         {20, 1, "", 1},
                         {21, 1, "", 10},
                         {22, 1, "", 3},
                         {23, 1, "", 1}});
      break;
    case bin_kind::iaru:
      f.insert(f.end(),
               {{15, 5, "8"}, {20, 1, "", 3}, {21, 1, "", 1}, {22, 1, "", 3}, {23, 1, "", 1}});
      break;
    case bin_kind::cqww:
    case bin_kind::jidx:  // zone, band, mode, country, points, multiplier
      f.insert(f.end(), {{15, 4, "5"},
                         {19, 1, "", 3},
                         {20, 1, "", 1},
                         {22, 6, "K"},
                         {28, 1, "", 3},
                         {29, 1, "", 1}});
      break;
    case bin_kind::cqwpx:  // serial, band, mode, prefix, sent serial, points, multiplier
      f.insert(f.end(), {{15, 4, "1"},
                         {19, 1, "", 3},
                         {20, 1, "", 1},
                         {22, 6, "W1"},
                         {28, 2, "", 1},
                         {30, 1, "", 3},
                         {31, 1, "", 1}});
      break;
  }
  return bin_record(size, f);
}

// A CCC text log QSO line: each text at its 1-based column, blanks between.
inline std::string text_columns(const std::vector<std::pair<int, std::string>>& at) {
  std::string line;
  for (const auto& [column, text] : at) {
    if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

// A CQ WW QSO line of a CCC text log: W1AW at 12:34 on 20 m, 599 and zone 5, K, 3 points.
inline std::string cqww_text_qso() {
  return text_columns({{1, "05"},
                       {4, "20"},
                       {8, "1234"},
                       {14, "20"},
                       {19, "W1AW"},
                       {35, "599"},
                       {40, "5"},
                       {44, "5"},
                       {48, "K"},
                       {56, "3"}});
}

// The program started with complete settings and the reference files, and a log folder
// whose path matches no contest rule of the CCC contest dialog: the rules read the whole path,
// and a temporary folder's random letters could hold "AR" or "WW".
class ccc_dialog_fixture : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    write_complete_settings();
    Main(app_dir());
    for (int n = 0; logs.empty(); ++n) {
      std::string p = "/tmp/kv-ccc-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (std::filesystem::create_directory(p)) logs = p + "/";
    }
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(logs, ec);
    app_fixture::TearDown();
  }

  // A log chosen through the open menu, as the operator chooses it.
  void choose(const char* menu, const std::string& path) {
    services.open_answers.push_back(path);
    main_form().click(menu);
  }

  std::string write_bin(const std::string& name, bin_kind kind, int size, int records) {
    std::string bytes;
    for (int i = 0; i < records; ++i) bytes += bin_qso(kind, size);
    return write_bytes(logs + name, bytes);
  }

  template <class T>
  T* loaded(const char* name) {
    return dynamic_cast<T*>(forms().find(name));
  }

  std::string logs;
};

}  // namespace kv::testing
