#include "platform/byte_table.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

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
__attribute__((target("avx2"))) void TranslateAvx2(const ByteTable& table, const char* from,
                                                   char* to, std::size_t count) {
  const __m256i last = LookUp32<kFirstRow>(table.rows, Load32(from + count - 32));
  for (std::size_t i = 0; i + 32 <= count; i += 32) {
    Store32(to + i, LookUp32<kFirstRow>(table.rows, Load32(from + i)));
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

// A byte permute picks from 128 entries by a byte's low seven bits; its top
// bit chooses between the table's halves. A run's last step is masked, so
// every length goes in whole steps and never touches a byte beyond it.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void TranslateAvx512(const ByteTable& table,
                                                                            const char* from,
                                                                            char* to,
                                                                            std::size_t count) {
  const __m512i* halves = reinterpret_cast<const __m512i*>(table.entries);
  const __m512i low0 = _mm512_load_si512(halves), low1 = _mm512_load_si512(halves + 1);
  const __m512i high0 = _mm512_load_si512(halves + 2), high1 = _mm512_load_si512(halves + 3);
  for (std::size_t i = 0; i < count; i += 64) {
    __mmask64 mask = count - i >= 64 ? ~__mmask64{0} : (__mmask64{1} << (count - i)) - 1;
    __m512i bytes = _mm512_maskz_loadu_epi8(mask, from + i);
    __m512i low = _mm512_permutex2var_epi8(low0, bytes, low1);
    __m512i high = _mm512_permutex2var_epi8(high0, bytes, high1);
    __m512i result = _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
    _mm512_mask_storeu_epi8(to + i, mask, result);
  }
}

// As above, with the stop bytes found in the same step. Whole steps are
// stored whole, past a stop too (the caller leaves those bytes undefined):
// a masked store costs several times a plain one on some processors.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t TranslateAvx512Until(
    const ByteTable& table, const char* from, char* to, std::size_t count, char stop) {
  const __m512i* halves = reinterpret_cast<const __m512i*>(table.entries);
  const __m512i low0 = _mm512_load_si512(halves), low1 = _mm512_load_si512(halves + 1);
  const __m512i high0 = _mm512_load_si512(halves + 2), high1 = _mm512_load_si512(halves + 3);
  const __m512i stops = _mm512_set1_epi8(stop);
  for (std::size_t i = 0; i < count; i += 64) {
    const bool whole = count - i >= 64;
    __mmask64 mask = whole ? ~__mmask64{0} : (__mmask64{1} << (count - i)) - 1;
    __m512i bytes = whole ? _mm512_loadu_si512(from + i) : _mm512_maskz_loadu_epi8(mask, from + i);
    __mmask64 found = _mm512_mask_cmpeq_epi8_mask(mask, bytes, stops);
    __m512i low = _mm512_permutex2var_epi8(low0, bytes, low1);
    __m512i high = _mm512_permutex2var_epi8(high0, bytes, high1);
    __m512i result = _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
    if (whole) {
      _mm512_storeu_si512(to + i, result);
    } else {
      _mm512_mask_storeu_epi8(to + i, mask, result);
    }
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctzll(found));
  }
  return count;
}

// The bits of a 64-bit mask from `first` up to, not with, `end`.
__mmask64 Bits(unsigned first, unsigned end) {
  const __mmask64 below_end = end >= 64 ? ~__mmask64{0} : (__mmask64{1} << end) - 1;
  const __mmask64 below_first = first >= 64 ? ~__mmask64{0} : (__mmask64{1} << first) - 1;
  return below_end & ~below_first;
}

// Stores the lanes of `result` from `first` up to `end` at `to`: a masked
// store at `to - first` whose masked lanes touch no memory at all.
__attribute__((target("avx512f,avx512bw"))) void StoreLanes(char* to, __m512i result,
                                                            unsigned first, unsigned end) {
  const auto base = reinterpret_cast<std::uintptr_t>(to) - first;
  _mm512_mask_storeu_epi8(reinterpret_cast<void*>(base), Bits(first, end), result);
}

void PutLineEnd(char* to, std::string_view line_end) {
  to[0] = line_end[0];
  if (line_end.size() > 1) to[1] = line_end[1];
}

// Each step's bytes are translated once; the stretches between its LFs go
// out with a masked store apiece, each LF's line end between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) LinesTranslated TranslateAvx512Lines(
    const ByteTable& table, const char* from, std::size_t count, char* to, std::size_t room,
    std::string_view line_end) {
  const __m512i* halves = reinterpret_cast<const __m512i*>(table.entries);
  const __m512i low0 = _mm512_load_si512(halves), low1 = _mm512_load_si512(halves + 1);
  const __m512i high0 = _mm512_load_si512(halves + 2), high1 = _mm512_load_si512(halves + 3);
  const __m512i lfs = _mm512_set1_epi8('\n');
  LinesTranslated done;
  while (done.read < count && room - done.written >= ByteTable::kLinesStepRoom) {
    const unsigned step = static_cast<unsigned>(std::min<std::size_t>(count - done.read, 64));
    const __mmask64 mask = Bits(0, step);
    const __m512i bytes = _mm512_maskz_loadu_epi8(mask, from + done.read);
    const __m512i low = _mm512_permutex2var_epi8(low0, bytes, low1);
    const __m512i high = _mm512_permutex2var_epi8(high0, bytes, high1);
    const __m512i result = _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
    unsigned start = 0;
    for (__mmask64 found = _mm512_mask_cmpeq_epi8_mask(mask, bytes, lfs); found != 0;
         found &= found - 1) {
      const auto lf = static_cast<unsigned>(__builtin_ctzll(found));
      StoreLanes(to + done.written, result, start, lf);
      done.written += lf - start;
      PutLineEnd(to + done.written, line_end);
      done.written += line_end.size();
      ++done.lines;
      start = lf + 1;
      if (done.read + start < count && from[done.read + start] == kEndOfTextMark) {
        done.read += start;
        return done;
      }
    }
    StoreLanes(to + done.written, result, start, step);
    done.written += step - start;
    done.read += step;
  }
  return done;
}

ByteTable::Vectorised ChooseVectorised(const unsigned char* table,
                                       ByteTable::Instructions instructions) {
  switch (instructions) {
    case ByteTable::Instructions::kAvx512Vbmi:
      return TranslateAvx512;
    case ByteTable::Instructions::kAvx2:
      return KeepsLowerHalf(table) ? TranslateAvx2<8> : TranslateAvx2<0>;
    case ByteTable::Instructions::kBytewise:
      break;
  }
  return nullptr;
}

std::size_t VectorisedFrom(ByteTable::Instructions instructions) {
  switch (instructions) {
    case ByteTable::Instructions::kAvx512Vbmi:
      return 1;
    case ByteTable::Instructions::kAvx2:
      return 32;
    case ByteTable::Instructions::kBytewise:
      break;
  }
  return SIZE_MAX;
}

}  // namespace

ByteTable::Instructions ByteTable::Best() {
  if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) {
    return Instructions::kAvx512Vbmi;
  }
  return __builtin_cpu_supports("avx2") ? Instructions::kAvx2 : Instructions::kBytewise;
}

ByteTable::ByteTable(const unsigned char (&table)[256], Instructions instructions)
    : vectorised_(ChooseVectorised(table, instructions)),
      vectorised_until_(instructions == Instructions::kAvx512Vbmi ? TranslateAvx512Until : nullptr),
      vectorised_lines_(instructions == Instructions::kAvx512Vbmi ? TranslateAvx512Lines : nullptr),
      vectorised_from_(VectorisedFrom(instructions)) {
  std::memcpy(entries, table, sizeof entries);
  for (int row = 0; row < 16; ++row) {
    std::memcpy(rows[row], table + row * 16, 16);
    std::memcpy(rows[row] + 16, table + row * 16, 16);
  }
}

void ByteTable::TranslateBytewise(const char* from, char* to, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = static_cast<char>(entries[static_cast<unsigned char>(from[i])]);
  }
}

// A line at a time, where the processor has no byte permutes.
LinesTranslated ByteTable::TranslateLinesOneByOne(const char* from, std::size_t count, char* to,
                                                  std::size_t room,
                                                  std::string_view line_end) const {
  LinesTranslated done;
  while (done.read < count && room - done.written >= kLinesStepRoom) {
    const std::size_t fits = std::min(count - done.read, room - done.written - line_end.size());
    const std::size_t before = TranslateUntil(from + done.read, to + done.written, fits, '\n');
    done.read += before;
    done.written += before;
    if (before == fits) continue;
    PutLineEnd(to + done.written, line_end);
    done.written += line_end.size();
    ++done.lines;
    if (++done.read < count && from[done.read] == kEndOfTextMark) return done;
  }
  return done;
}

std::size_t ByteTable::TranslateBeforeStop(const char* from, char* to, std::size_t count,
                                           char stop) const {
  const void* found = std::memchr(from, stop, count);
  std::size_t before =
      found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - from) : count;
  Translate(from, to, before);
  return before;
}

}  // namespace platform
