#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

inline constexpr unsigned kUtf8CodePage = 65001;

// A code page text can be recoded from and to, the name Windows gives it and
// the names iconv and the detectors give it, separated by spaces.
struct RecodableCodePage {
  unsigned number;
  const char* name;
  const char* aliases;
};

// The pages Windows uses as an OEM or ANSI page, single- and double-byte, the
// Mac, UTF-16, UTF-32, Johab, EUC-JP, ISO-2022-JP and GB18030 pages, then
// UTF-8, in increasing order.
std::span<const RecodableCodePage> RecodableCodePages();
bool IsRecodableCodePage(unsigned page);
// The recodable page `name` names: its number, or one of its other names in
// any case, with or without hyphens (cp866, IBM866, koi8-r, ISO-8859-5,
// latin1, utf8).
std::optional<unsigned> RecodableCodePageNamed(std::string_view name);

// The pages the recoder decodes and encodes itself, in every build alike:
// UTF-16 and UTF-32 (1200, 1201, 12000, 12001), ISO-2022-JP (50220 to 50222),
// EUC-JP with JIS X 0212 (51932) and GB18030 (54936). Windows' conversion
// calls take none of them, or Wine's do not.
bool IsOwnCodecPage(unsigned page);

// The bytes that open a two-byte character on a double-byte page.
struct LeadByteRanges {
  unsigned page;
  unsigned char first[3];
  unsigned char last[3];
};
// Those of `page`, nullptr unless it is one of the double-byte pages Windows
// converts: 932, 936, 949, 950, 1361 and 20932.
const LeadByteRanges* LeadByteRangesOf(unsigned page);
bool IsDoubleBytePage(unsigned page);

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
// page is one of the own codecs' (IsOwnCodecPage), the text goes through
// them, by way of UTF-8 where the other page is not UTF-8.
//
// The functions without a ShiftState take a text on its own: it begins in
// ASCII, and Recode ends it in ASCII. Those with one carry ISO-2022-JP's
// character sets from one piece of a text to the next: the caller keeps one
// ShiftState for the whole text and calls EndLine at each line's end.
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
  std::size_t WholeCharacters(std::string_view bytes) const;
  std::size_t WholeCharacters(std::string_view bytes, const ShiftState& state) const;

  // How many of `bytes`, the end of some text, to recode first and alone: one
  // character, or on UTF-8 a sequence cut short with the continuation bytes
  // that follow it. Recoded in one piece, the end of the text would lose the
  // bytes after such a sequence, which the decoder takes into it.
  std::size_t FirstCharacterLength(std::string_view bytes) const;
  std::size_t FirstCharacterLength(std::string_view bytes, const ShiftState& state) const;

  // Recodes `text` into `out`, which has room for kMaxBytesPerByte bytes for
  // each byte of `text` and kMaxEndLineBytes more; returns how many bytes it
  // wrote. `text` is whole characters, or ends where the text ends.
  std::size_t Recode(std::string_view text, char* out) const;
  // The same, from `state` on and leaving `state` where the text ends; it
  // writes no escape sequence back to ASCII at the end.
  std::size_t Recode(std::string_view text, char* out, ShiftState& state) const;

  // Ends a line: switches an ISO-2022-JP target back to ASCII, as every line
  // must end, writing at most kMaxEndLineBytes bytes to `out`; returns how
  // many. The source's character set stays on: a line of ISO-2022-JP that
  // ends in another set goes on in it, as its decoders take it.
  std::size_t EndLine(ShiftState& state, char* out) const;

  // The first character of `text` that Recode does not give exactly, if any.
  std::optional<InexactCharacter> FirstInexact(std::string_view text) const;
  std::optional<InexactCharacter> FirstInexact(std::string_view text,
                                               const ShiftState& state) const;

  // How many characters `text` holds, which is valid text of the source page.
  std::size_t CountCharacters(std::string_view text) const;
  std::size_t CountCharacters(std::string_view text, const ShiftState& state) const;

 private:
  struct Pages;     // what each operating system needs for the pair
  struct OwnPages;  // what the own codecs need, where either page is theirs

  static std::unique_ptr<const OwnPages> OwnPagesFor(unsigned from_page, unsigned to_page);
  std::size_t SystemRecode(std::string_view text, char* out) const;
  std::optional<InexactCharacter> SystemFirstInexact(std::string_view text) const;

  unsigned from_page_;
  unsigned to_page_;
  const LeadByteRanges* from_leads_;  // nullptr unless the source is double-byte
  std::unique_ptr<const Pages> pages_;
  std::unique_ptr<const OwnPages> own_;  // nullptr unless either page is an own codec's
};

}  // namespace platform
