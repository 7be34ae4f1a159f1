#pragma once

#include <memory>

#include "platform/byte_table.h"

namespace platform {

// Two single-byte pages recoded as one byte table: every byte of the source
// page becomes one byte of the target page, exactly as recoding it through
// Unicode gives it (its best fit or the default character included), so that
// a chosen pair goes the system pair's fast way with the same bytes out.
struct ComposedTable {
  explicit ComposedTable(const unsigned char (&bytes)[256]) : table(bytes) {}
  ByteTable table;
  // The source bytes that do not arrive as themselves, for strict mode, and
  // what each stands for.
  bool inexact[256] = {};
  char32_t code_point[256] = {};
  bool any_inexact = false;
};

// The table for recoding `from_page` into `to_page`; nullptr where either is
// no single-byte page, or a byte becomes more or fewer than one. Made once a
// run for each pair, and kept.
std::shared_ptr<const ComposedTable> ComposedTableFor(unsigned from_page, unsigned to_page);

}  // namespace platform
