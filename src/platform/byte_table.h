#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// What a translation of whole lines did.
struct LinesTranslated {
  std::size_t read = 0;     // bytes of the source taken, each LF among them
  std::size_t written = 0;  // bytes written
  std::size_t lines = 0;    // LFs met, each written as the line end
};

// At the start of a line, it ends the text.
inline constexpr char kEndOfTextMark = '\x1A';

// A translation of every byte value through a 256-entry table: 64 bytes a
// step where the processor has AVX-512 with byte permutes, 32 where it has
// AVX2, a byte at a time elsewhere (asked at run time). The look-up is most
// of a conversion's own cost.
class ByteTable {
 public:
  enum class Instructions { kBytewise, kAvx2, kAvx512Vbmi };

  // The best this processor has.
  static Instructions Best();

  // `instructions` is for tests, which try each the processor has.
  explicit ByteTable(const unsigned char (&table)[256], Instructions instructions = Best());

  // `from` and `to` are the same buffer or do not overlap. Inline: a line's
  // stretch is often short and the call would cost as much as the look-up.
  void Translate(const char* from, char* to, std::size_t count) const {
    if (count >= vectorised_from_) {
      vectorised_(*this, from, to, count);
    } else {
      TranslateBytewise(from, to, count);
    }
  }

  // Up to the first `stop`, which is left alone; returns how many bytes
  // were translated. `to` holds `count` bytes; those after the translated
  // ones may be overwritten. `from` and `to` do not overlap.
  std::size_t TranslateUntil(const char* from, char* to, std::size_t count, char stop) const {
    if (vectorised_until_ != nullptr) return vectorised_until_(*this, from, to, count, stop);
    return TranslateBeforeStop(from, to, count, stop);
  }

  // Whole lines at once: `count` bytes of `from` translated into `to`, each
  // LF written as `line_end` (one or two bytes) in one pass, with the table
  // looked up once for them all rather than once a line. Stops after
  // `count` bytes, before a step whose bytes and line ends might not fit the
  // `room` left in `to` (128 bytes are always enough for one), or after an
  // LF that a Ctrl+Z follows, which ends the text. `from` holds no CR.
  LinesTranslated TranslateLines(const char* from, std::size_t count, char* to, std::size_t room,
                                 std::string_view line_end) const {
    if (vectorised_lines_ != nullptr) {
      return vectorised_lines_(*this, from, count, to, room, line_end);
    }
    return TranslateLinesOneByOne(from, count, to, room, line_end);
  }
  // The room a step of TranslateLines may need.
  static constexpr std::size_t kLinesStepRoom = 128;

  using VectorisedUntil = std::size_t (*)(const ByteTable& table, const char* from, char* to,
                                          std::size_t count, char stop);
  using VectorisedLines = LinesTranslated (*)(const ByteTable& table, const char* from,
                                              std::size_t count, char* to, std::size_t room,
                                              std::string_view line_end);
  using Vectorised = void (*)(const ByteTable& table, const char* from, char* to,
                              std::size_t count);

  // The table in sixteen rows of sixteen entries, each row twice over: an
  // AVX2 shuffle looks up sixteen entries per 128-bit lane.
  alignas(32) unsigned char rows[16][32];
  alignas(64) unsigned char entries[256];

 private:
  void TranslateBytewise(const char* from, char* to, std::size_t count) const;
  std::size_t TranslateBeforeStop(const char* from, char* to, std::size_t count, char stop) const;
  LinesTranslated TranslateLinesOneByOne(const char* from, std::size_t count, char* to,
                                         std::size_t room, std::string_view line_end) const;

  Vectorised vectorised_;
  // Only AVX-512 finds the stop while translating; elsewhere memchr finds it.
  VectorisedUntil vectorised_until_;
  VectorisedLines vectorised_lines_;
  // Shorter runs go a byte at a time.
  std::size_t vectorised_from_;
};

}  // namespace platform
