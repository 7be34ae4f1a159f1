#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The one table of UTF-8's sequence rules, for the decoder, the recoder's
// cuts and detection alike.

// The bytes a sequence that begins with `first` takes: 1 for ASCII, 2 to 4
// for a first byte, and 0 for a byte no sequence begins with (a continuation
// byte, C0, C1, F5 to FF).
constexpr std::size_t Utf8SequenceLength(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

constexpr bool IsUtf8ContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether `second` may follow `first`: a continuation byte, in the narrower
// range that rules out overlong forms, surrogates and code points past
// U+10FFFF after E0, ED, F0 and F4.
constexpr bool Utf8SecondByteFits(unsigned char first, unsigned char second) {
  switch (first) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsUtf8ContinuationByte(second);
  }
}

// Whether `bytes` are valid UTF-8; where `may_be_cut`, as the first bytes of
// a longer file may be, a last sequence cut short counts as valid.
bool IsValidUtf8(std::string_view bytes, bool may_be_cut);

// How many of `bytes` (which begin at a character) decode alone as they do
// followed by any bytes: all but a last sequence whose bytes after its first
// are all continuation bytes that fit it, still short of those its first
// byte announces. A sequence that a byte after it already ends is whole,
// however short (see DecodeUtf8Character). So never more than
// kMostUtf8LeftOut bytes are left out.
std::size_t WholeUtf8Characters(std::string_view bytes);
inline constexpr std::size_t kMostUtf8LeftOut = 3;

// The bytes of the first sequence of `bytes`: its first byte and as many of
// the continuation bytes it announces as follow it. Text that ends in a
// sequence cut short, recoded a sequence at a time, keeps the bytes after it.
std::size_t FirstUtf8SequenceLength(std::string_view bytes);

// How many characters valid UTF-8 `text` holds: its bytes that are not
// continuation bytes.
std::size_t CountUtf8Characters(std::string_view text);

}  // namespace platform
