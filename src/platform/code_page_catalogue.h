#pragma once

// The code pages text can be recoded from and to, one row each: everything
// the program knows of a page that is not its characters comes from its row.

#include <optional>
#include <span>
#include <string_view>

namespace platform {

class OwnCodec;

// Windows' numbers for the pages that code elsewhere tells apart, named
// here so that each number is written once, in its row or here.
inline constexpr unsigned kUtf8CodePage = 65001;
inline constexpr unsigned kUtf16LeCodePage = 1200;
inline constexpr unsigned kUtf16BeCodePage = 1201;
inline constexpr unsigned kUtf32LeCodePage = 12000;
inline constexpr unsigned kUtf32BeCodePage = 12001;
inline constexpr unsigned kGb18030CodePage = 54936;
// EUC-JP as Windows' calls have it, whose JIS X 0208 ISO-2022-JP's pages use.
inline constexpr unsigned kWindowsEucJpCodePage = 20932;
// ISO-2022-JP's three pages, which differ in how they write half-width
// katakana: as full-width ones, after ESC ( I, between SO and SI.
inline constexpr unsigned kIso2022JpCodePage = 50220;
inline constexpr unsigned kIso2022JpKanaByEscapeCodePage = 50221;
inline constexpr unsigned kIso2022JpKanaByShiftCodePage = 50222;

// How a page writes its characters.
enum class PageKind : unsigned char {
  kSingleByte,  // one byte each
  kDoubleByte,  // one byte, or a lead byte and a trail byte
  kMultiByte,   // EUC-JP's one to three bytes, GB18030's one, two or four
  kIso2022,     // sets of 7-bit characters switched on by escape sequences
  kUnicode,     // units of two or four bytes: UTF-16 and UTF-32
  kUtf8,
};

// The bytes that open a two-byte character on a double-byte page, in three
// ranges, as Windows' GetCPInfo gives them; a range repeated stands for none
// more.
struct LeadByteRanges {
  unsigned char first[3];
  unsigned char last[3];
};

// Makes the codec of `page`, one of the pages it recodes: one codec may make
// several, as ISO-2022-JP's makes all three.
using OwnCodecMaker = const OwnCodec& (*)(unsigned page);

// A page's row: its number, the name Windows gives it, so that people find the
// one they know, and the names iconv and the detectors give it, separated by
// spaces. `own_codec` is nullptr where the system recodes the page: Windows'
// conversion calls, and in the Linux build the tables read off them. It is
// the recoder's own codec, the same in every build, where Windows' calls take
// no such page or Wine's do not.
struct RecodableCodePage {
  unsigned number;
  PageKind kind;
  OwnCodecMaker own_codec;
  LeadByteRanges leads;  // a double-byte page's; zero on the others
  const char* name;
  const char* aliases;
};

// The rows, in the order --list-code-pages prints them: the pages Windows
// uses as an OEM or ANSI page, single- and double-byte, the Mac, UTF-16,
// UTF-32, Johab, EUC-JP, ISO-2022-JP and GB18030 pages, then UTF-8.
std::span<const RecodableCodePage> RecodableCodePages();
// The row of `page`, nullptr where it is not recodable.
const RecodableCodePage* RecodableCodePageRow(unsigned page);
bool IsRecodableCodePage(unsigned page);
// The recodable page `name` names: its number, or one of its other names in
// any case, with or without hyphens (cp866, IBM866, koi8-r, ISO-8859-5,
// latin1, utf8).
std::optional<unsigned> RecodableCodePageNamed(std::string_view name);

// Whether the recoder's own codec recodes `page`, in every build alike.
bool IsOwnCodecPage(unsigned page);

// Whether `page` is UTF-16 or UTF-32: text of 16- or 32-bit units.
bool IsUnicodePage(unsigned page);

// The lead bytes of `page`, nullptr unless it is a double-byte page.
const LeadByteRanges* LeadByteRangesOf(unsigned page);
bool IsDoubleBytePage(unsigned page);

}  // namespace platform
