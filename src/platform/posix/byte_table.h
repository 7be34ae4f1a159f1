#pragma once

#include <cstddef>

namespace platform {

// A translation of every byte value through a 256-entry table, done 32 bytes
// at a time where the processor has AVX2 (asked at run time) and a byte at a
// time elsewhere. The table look-up is most of the cost of a conversion.
class ByteTable {
 public:
  explicit ByteTable(const unsigned char (&table)[256]);

  // `from` and `to` are the same buffer or do not overlap.
  void Translate(const char* from, char* to, std::size_t count) const;

 private:
  // The table in sixteen rows of sixteen entries, each row twice over: a
  // shuffle looks up sixteen entries per 128-bit lane.
  alignas(32) unsigned char rows_[16][32];
  unsigned char table_[256];
  // Rows below this one map each byte to itself (usually ASCII's eight).
  int first_changing_row_;
  bool vectorised_;
};

}  // namespace platform
