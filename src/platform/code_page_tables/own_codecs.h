#pragma once

#include <cstddef>
#include <string_view>

#include "platform/code_page_recoder.h"

namespace platform {

// Stands for an escape sequence or a shift byte: bytes that switch a
// character set on and are no character themselves.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFE;

// One character at the start of some text of an own codec's page.
struct OwnCharacter {
  char32_t code_point;  // U+FFFD where the bytes are none; kNoCharacter for a switch
  std::size_t length;   // bytes taken, at least 1
  bool valid;           // false where the bytes are no character of the page
};

// The decoder and encoder of a page the recoder handles itself, the same in
// every build (see IsOwnCodecPage). Both go between the page and UTF-8, one
// text at a time, from a shift state and on to the next.
class OwnCodec {
 public:
  virtual ~OwnCodec() = default;

  // How many of `bytes`, which begin at a character in character set `mode`,
  // are whole characters whatever follows: all but a character or escape
  // sequence the end cuts short.
  virtual std::size_t WholeCharacters(std::string_view bytes, unsigned char mode) const = 0;
  // The character `text` begins with; `mode` moves on past it. A character
  // cut short by the end of `text` is invalid, and takes only its first byte.
  virtual OwnCharacter Decode(std::string_view text, unsigned char& mode) const = 0;
  // Decodes `text` into UTF-8 in `out`, which has room for three bytes for
  // each byte of `text`; returns how many bytes it wrote.
  virtual std::size_t DecodeToUtf8(std::string_view text, char* out, unsigned char& mode) const = 0;

  // Encodes `utf8`, whole characters of UTF-8, into `out`, which has room for
  // kMaxBytesPerByte bytes for each byte of `utf8`; returns how many bytes it
  // wrote. Invalid UTF-8 is U+FFFD; a character the page lacks becomes its
  // default character.
  virtual std::size_t EncodeFromUtf8(std::string_view utf8, char* out, ShiftState& state) const = 0;
  // Whether `code_point` comes back from the page as itself.
  virtual bool Encodes(char32_t code_point) const = 0;
  // Switches the target back to ASCII; returns the bytes written to `out`.
  virtual std::size_t EndLine(ShiftState& state, char* out) const = 0;
};

// The codec of `page`, the one its row in the catalogue names: nullptr unless
// IsOwnCodecPage(page). Its tables are made the first time it is asked for,
// and live as long as the program.
const OwnCodec* OwnCodecOf(unsigned page);

}  // namespace platform
