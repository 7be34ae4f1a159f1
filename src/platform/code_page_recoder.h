#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/code_page_catalogue.h"

namespace platform {

// Stands for bytes that are no character of the source page: invalid UTF-8.
inline constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// A character that does not arrive in the target page as itself: it has no
// counterpart there, so it became a look-alike or the default character, or
// it was invalid UTF-8 to begin with.
struct InexactCharacter {
  std::size_t offset = 0;  // where its bytes begin among those given
  std::size_t length = 0;  // how many bytes it takes
  char32_t code_point = kNotACharacter;
};

// Where a stateful page stands between two calls: the character set that
// ISO-2022-JP's escape sequences last switched on, on the source side and on
// the target side. Every other page leaves it alone. A fresh state is where
// a text begins: ASCII on both sides.
struct ShiftState {
  unsigned char source = 0;
  unsigned char target = 0;
  unsigned char target_shifted_from = 0;  // what 50222's SI returns to
};

// Recodes text between two recodable code pages the way Windows'
// MultiByteToWideChar(from, 0) followed by WideCharToMultiByte(to, 0) does:
// a character without a counterpart becomes its best fit or the default
// character, invalid UTF-8 becomes U+FFFD and a lead byte of a double-byte
// page that makes no character its default character. Lines are recoded
// apart, so a lead byte before CR or LF ends its line alone. Where either
// page's row names an own codec, the text goes through it, by way of UTF-8
// where the other page is not UTF-8.
//
// Each function takes the ShiftState the text goes on from: a fresh one, the
// default, for a text on its own, which begins in ASCII. A caller that recodes
// a text in pieces keeps one ShiftState for the whole text, to carry
// ISO-2022-JP's character sets from one piece to the next, and calls EndLine
// at each line's end.
class CodePageRecoder {
 public:
  // The most bytes one source byte can become: a character of one byte may
  // become an escape sequence and two bytes of ISO-2022-JP, or four of UTF-32.
  static constexpr std::size_t kMaxBytesPerByte = 5;
  // The most bytes EndLine writes: SI and an escape sequence back to ASCII.
  static constexpr std::size_t kMaxEndLineBytes = 4;

  // Both pages are recodable.
  CodePageRecoder(unsigned from_page, unsigned to_page);
  ~CodePageRecoder();
  CodePageRecoder(const CodePageRecoder&) = delete;
  CodePageRecoder& operator=(const CodePageRecoder&) = delete;

  unsigned FromPage() const { return from_page_; }
  unsigned ToPage() const { return to_page_; }

  // How many of `bytes`, which begin at a character, are whole characters of
  // the source page, whatever follows them: all, but for a UTF-8 sequence at
  // the end still short of the bytes its first byte announces, or a lead byte
  // at the end. Recoding that part alone could differ from recoding it
  // together with what follows.
  std::size_t WholeCharacters(std::string_view bytes, const ShiftState& state = {}) const;

  // How many of `bytes`, the end of some text, to recode first and alone: one
  // character, or on UTF-8 a sequence cut short with the continuation bytes
  // that follow it. Recoded in one piece, the end of the text would lose the
  // bytes after such a sequence, which the decoder takes into it.
  std::size_t FirstCharacterLength(std::string_view bytes, const ShiftState& state = {}) const;

  // Recodes `text` into `out`, which has room for kMaxBytesPerByte bytes for
  // each byte of `text` and kMaxEndLineBytes more; returns how many bytes it
  // wrote. `text` is whole characters, or ends where the text ends. Given a
  // `state`, it goes on from there and leaves `state` where the text ends,
  // writing no escape sequence back to ASCII: the text goes on. Without one
  // the text is on its own, and ends in ASCII.
  std::size_t Recode(std::string_view text, char* out, ShiftState* state = nullptr) const;

  // Ends a line: switches an ISO-2022-JP target back to ASCII, as every line
  // must end, writing at most kMaxEndLineBytes bytes to `out`; returns how
  // many. The source's character set stays on: a line of ISO-2022-JP that
  // ends in another set goes on in it, as its decoders take it.
  std::size_t EndLine(ShiftState& state, char* out) const;

  // The first character of `text` that Recode does not give exactly, if any.
  std::optional<InexactCharacter> FirstInexact(std::string_view text,
                                               const ShiftState& state = {}) const;

  // How many characters `text` holds, which is valid text of the source page.
  std::size_t CountCharacters(std::string_view text, const ShiftState& state = {}) const;

 private:
  struct Pages;     // what each operating system needs for the pair
  struct OwnPages;  // what the own codecs need, where either page is theirs

  static std::unique_ptr<const OwnPages> OwnPagesFor(unsigned from_page, unsigned to_page);
  std::size_t SystemRecode(std::string_view text, char* out) const;
  std::size_t OwnRecode(std::string_view text, char* out, ShiftState& state) const;
  std::optional<InexactCharacter> SystemFirstInexact(std::string_view text) const;

  unsigned from_page_;
  unsigned to_page_;
  const LeadByteRanges* from_leads_;  // nullptr unless the source is double-byte
  std::unique_ptr<const Pages> pages_;
  std::unique_ptr<const OwnPages> own_;  // nullptr unless either page is an own codec's
};

}  // namespace platform
