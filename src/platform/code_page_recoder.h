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

// The pages Windows uses as an OEM or ANSI page, single- and double-byte, then
// UTF-8, in increasing order.
std::span<const RecodableCodePage> RecodableCodePages();
bool IsRecodableCodePage(unsigned page);
// The recodable page `name` names: its number, or one of its other names in
// any case, with or without hyphens (cp866, IBM866, koi8-r, ISO-8859-5,
// latin1, utf8).
std::optional<unsigned> RecodableCodePageNamed(std::string_view name);

// The bytes that open a two-byte character on a double-byte page.
struct LeadByteRanges {
  unsigned page;
  unsigned char first[2];
  unsigned char last[2];
};
// Those of `page`, nullptr unless it is one of the double-byte pages: 932,
// 936, 949 and 950.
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

// Recodes text between two recodable code pages the way Windows'
// MultiByteToWideChar(from, 0) followed by WideCharToMultiByte(to, 0) does:
// a character without a counterpart becomes its best fit or the default
// character, invalid UTF-8 becomes U+FFFD and a lead byte of a double-byte
// page that makes no character its default character. Lines are recoded
// apart, so a lead byte before CR or LF ends its line alone.
class CodePageRecoder {
 public:
  // The most bytes one source byte can become: a byte of a single-byte page,
  // an invalid UTF-8 byte or a lead byte alone may become a three-byte UTF-8
  // character.
  static constexpr std::size_t kMaxBytesPerByte = 3;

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

  // How many of `bytes`, the end of some text, to recode first and alone: one
  // character, or on UTF-8 a sequence cut short with the continuation bytes
  // that follow it. Recoded in one piece, the end of the text would lose the
  // bytes after such a sequence, which the decoder takes into it.
  std::size_t FirstCharacterLength(std::string_view bytes) const;

  // Recodes `text` into `out`, which has room for kMaxBytesPerByte bytes for
  // each byte of `text`; returns how many bytes it wrote. `text` is whole
  // characters, or ends where the text ends.
  std::size_t Recode(std::string_view text, char* out) const;

  // The first character of `text` that Recode does not give exactly, if any.
  std::optional<InexactCharacter> FirstInexact(std::string_view text) const;

  // How many characters `text` holds, which is valid text of the source page.
  std::size_t CountCharacters(std::string_view text) const;

 private:
  struct Pages;  // what each operating system needs for the pair

  unsigned from_page_;
  unsigned to_page_;
  const LeadByteRanges* from_leads_;  // nullptr unless the source is double-byte
  std::unique_ptr<const Pages> pages_;
};

}  // namespace platform
