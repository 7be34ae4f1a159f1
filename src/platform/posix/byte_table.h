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

  // A look-up of 32 bytes and more at a time, made for the table's shape.
  using Vectorised = void (*)(const unsigned char (*rows)[32], const char* from, char* to,
                              std::size_t count);

 private:
  // The table in sixteen rows of sixteen entries, each row twice over: a
  // shuffle looks up sixteen entries per 128-bit lane.
  alignas(32) unsigned char rows_[16][32];
  unsigned char table_[256];
  // nullptr where the processor lacks AVX2.
  Vectorised vectorised_;
};

}  // namespace platform
