#include "platform/posix/byte_table.h"

#include <immintrin.h>

#include <cstring>

namespace platform {
namespace {

void TranslateBytewise(const unsigned char* table, const char* from, char* to, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = static_cast<char>(table[static_cast<unsigned char>(from[i])]);
  }
}

// Rows from kFirstRow on: the bytes of row r become 0x70 + their column
// after subtracting 16 r, with a saturating add; every other byte becomes
// 0x80 or more, which a shuffle turns into zero. Bytes of the rows below
// kFirstRow map to themselves and are kept as they are.
template <int kFirstRow>
__attribute__((target("avx2"))) __m256i LookUp32(const unsigned char (*rows)[32], __m256i bytes) {
  __m256i result = _mm256_setzero_si256();
  if constexpr (kFirstRow > 0) {
    __m256i last_kept = _mm256_set1_epi8(static_cast<char>(kFirstRow * 16 - 1));
    result = _mm256_and_si256(bytes, _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, last_kept), bytes));
  }
  __m256i index = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(kFirstRow * 16)));
#pragma GCC unroll 16
  for (int row = kFirstRow; row < 16; ++row) {
    __m256i entries = _mm256_load_si256(reinterpret_cast<const __m256i*>(rows[row]));
    __m256i in_row = _mm256_adds_epu8(index, _mm256_set1_epi8(0x70));
    result = _mm256_or_si256(result, _mm256_shuffle_epi8(entries, in_row));
    index = _mm256_sub_epi8(index, _mm256_set1_epi8(16));
  }
  return result;
}

__attribute__((target("avx2"))) __m256i Load32(const char* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

__attribute__((target("avx2"))) void Store32(char* bytes, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
}

// The last 32 bytes are looked up before anything is stored, so that in place
// the overlap with the last full step still reads the source's bytes.
template <int kFirstRow>
__attribute__((target("avx2"))) void TranslateAvx2(const unsigned char (*rows)[32],
                                                   const char* from, char* to, std::size_t count) {
  const __m256i last = LookUp32<kFirstRow>(rows, Load32(from + count - 32));
  for (std::size_t i = 0; i + 32 <= count; i += 32) {
    Store32(to + i, LookUp32<kFirstRow>(rows, Load32(from + i)));
  }
  Store32(to + count - 32, last);
}

// Code page tables keep ASCII as it is; then only the upper eight rows need
// looking up.
bool KeepsLowerHalf(const unsigned char* table) {
  for (int byte = 0; byte < 0x80; ++byte) {
    if (table[byte] != byte) return false;
  }
  return true;
}

ByteTable::Vectorised ChooseVectorised(const unsigned char* table) {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  return KeepsLowerHalf(table) ? TranslateAvx2<8> : TranslateAvx2<0>;
}

}  // namespace

ByteTable::ByteTable(const unsigned char (&table)[256]) : vectorised_(ChooseVectorised(table)) {
  std::memcpy(table_, table, sizeof table_);
  for (int row = 0; row < 16; ++row) {
    std::memcpy(rows_[row], table + row * 16, 16);
    std::memcpy(rows_[row] + 16, table + row * 16, 16);
  }
}

// Runs shorter than a step go a byte at a time.
void ByteTable::Translate(const char* from, char* to, std::size_t count) const {
  if (vectorised_ != nullptr && count >= 32) {
    vectorised_(rows_, from, to, count);
  } else {
    TranslateBytewise(table_, from, to, count);
  }
}

}  // namespace platform
