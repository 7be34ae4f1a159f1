// The code pages text can be recoded between, in both builds alike.

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/code_page_recoder.h"

namespace platform {
namespace {

// The names Windows gives the pages, so that people find the one they know,
// and the names iconv and the detectors give them.
constexpr RecodableCodePage kRecodablePages[] = {
    {437, "OEM United States", "cp437 ibm437"},
    {708, "Arabic (ASMO 708)", "asmo-708"},
    {720, "Arabic (DOS)", "cp720 dos-720"},
    {737, "Greek (DOS)", "cp737 ibm737"},
    {775, "Baltic (DOS)", "cp775 ibm775"},
    {850, "Western European (DOS)", "cp850 ibm850"},
    {852, "Central European (DOS)", "cp852 ibm852"},
    {855, "OEM Cyrillic", "cp855 ibm855"},
    {857, "Turkish (DOS)", "cp857 ibm857"},
    {860, "Portuguese (DOS)", "cp860 ibm860"},
    {861, "Icelandic (DOS)", "cp861 ibm861"},
    {862, "Hebrew (DOS)", "cp862 ibm862"},
    {863, "French Canadian (DOS)", "cp863 ibm863"},
    {864, "Arabic (864)", "cp864 ibm864"},
    {865, "Nordic (DOS)", "cp865 ibm865"},
    {866, "Cyrillic (DOS)", "cp866 ibm866"},
    {869, "Greek, Modern (DOS)", "cp869 ibm869"},
    {874, "Thai (Windows)", "cp874 windows-874"},
    {932, "Japanese (Shift-JIS)", "cp932 shift-jis sjis windows-31j ms932"},
    {936, "Chinese Simplified (GBK)", "cp936 gbk gb2312 euc-cn ms936"},
    {949, "Korean (Unified Hangul Code)", "cp949 uhc euc-kr ks_c_5601-1987"},
    {950, "Chinese Traditional (Big5)", "cp950 big5 ms950"},
    {1250, "Central European (Windows)", "cp1250 windows-1250"},
    {1251, "Cyrillic (Windows)", "cp1251 windows-1251"},
    {1252, "Western European (Windows)", "cp1252 windows-1252"},
    {1253, "Greek (Windows)", "cp1253 windows-1253"},
    {1254, "Turkish (Windows)", "cp1254 windows-1254"},
    {1255, "Hebrew (Windows)", "cp1255 windows-1255"},
    {1256, "Arabic (Windows)", "cp1256 windows-1256"},
    {1257, "Baltic (Windows)", "cp1257 windows-1257"},
    {1200, "Unicode (UTF-16 LE)", "utf-16 utf-16le ucs-2 ucs-2le unicode"},
    {1201, "Unicode (UTF-16 BE)", "utf-16be ucs-2be unicodefffe"},
    {1258, "Vietnamese (Windows)", "cp1258 windows-1258"},
    {1361, "Korean (Johab)", "johab cp1361"},
    {10000, "Western European (Mac)", "macintosh macroman x-mac-roman"},
    {10004, "Arabic (Mac)", "x-mac-arabic macarabic"},
    {10005, "Hebrew (Mac)", "x-mac-hebrew machebrew"},
    {10006, "Greek (Mac)", "x-mac-greek macgreek"},
    {10007, "Cyrillic (Mac)", "x-mac-cyrillic maccyrillic"},
    {10010, "Romanian (Mac)", "x-mac-romanian macromanian"},
    {10017, "Ukrainian (Mac)", "x-mac-ukrainian macukrainian"},
    {10021, "Thai (Mac)", "x-mac-thai macthai"},
    {10029, "Central European (Mac)", "x-mac-ce maccentraleurope maclatin2"},
    {10079, "Icelandic (Mac)", "x-mac-icelandic maciceland macicelandic"},
    {10081, "Turkish (Mac)", "x-mac-turkish macturkish"},
    {10082, "Croatian (Mac)", "x-mac-croatian maccroatian"},
    {12000, "Unicode (UTF-32 LE)", "utf-32 utf-32le ucs-4le"},
    {12001, "Unicode (UTF-32 BE)", "utf-32be ucs-4be"},
    {20127, "US-ASCII", "us-ascii ascii ansi_x3.4-1968 iso646-us"},
    {20866, "Cyrillic (KOI8-R)", "koi8-r"},
    {20932, "Japanese (JIS 0208-1990, EUC)", "cp20932 euc-jp-ms-0208"},
    {21866, "Cyrillic (KOI8-U)", "koi8-u"},
    {28591, "Western European (ISO)", "iso-8859-1 latin1"},
    {28592, "Central European (ISO)", "iso-8859-2 latin2"},
    {28593, "Latin 3 (ISO)", "iso-8859-3 latin3"},
    {28594, "Baltic (ISO)", "iso-8859-4 latin4"},
    {28595, "Cyrillic (ISO)", "iso-8859-5"},
    {28596, "Arabic (ISO)", "iso-8859-6"},
    {28597, "Greek (ISO)", "iso-8859-7"},
    {28598, "Hebrew (ISO-Visual)", "iso-8859-8"},
    {28599, "Turkish (ISO)", "iso-8859-9 latin5"},
    {28603, "Estonian (ISO)", "iso-8859-13 latin7"},
    {28605, "Latin 9 (ISO)", "iso-8859-15 latin9"},
    {50220, "Japanese (JIS)", "iso-2022-jp cp50220 csiso2022jp jis"},
    {50221, "Japanese (JIS-Allow 1 byte Kana)", "cp50221 csiso2022jp-kana"},
    {50222, "Japanese (JIS-Allow 1 byte Kana - SO/SI)", "cp50222 iso-2022-jp-so"},
    {51932, "Japanese (EUC)", "euc-jp cp51932 eucjp ujis"},
    {54936, "Chinese Simplified (GB18030)", "gb18030 cp54936"},
    {kUtf8CodePage, "Unicode (UTF-8)", "utf-8"},
};

// As Windows' GetCPInfo gives them; a range repeated stands for none more.
constexpr LeadByteRanges kLeadByteRanges[] = {
    {932, {0x81, 0xE0, 0xE0}, {0x9F, 0xFC, 0xFC}},  {936, {0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}},
    {949, {0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}},  {950, {0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}},
    {1361, {0x84, 0xD8, 0xE0}, {0xD3, 0xDE, 0xF9}}, {20932, {0x8E, 0xA1, 0xA1}, {0x8E, 0xFE, 0xFE}},
};

// The pages Windows' conversion calls do not take, or Wine's do not: the
// recoder's own codecs recode them, the same in every build.
constexpr unsigned kOwnCodecPages[] = {1200, 1201, 12000, 12001, 50220, 50221, 50222, 51932, 54936};

}  // namespace

// A view of the table itself, in static storage, so it stays valid for the whole run. The rows
// come in the table's order, not by number.
std::span<const RecodableCodePage> RecodableCodePages() { return kRecodablePages; }

// Gives a pointer into the static table, which callers may keep but must not free. nullptr does
// not mean a single-byte page: UTF-8, unknown numbers and 54936 have no row either.
const LeadByteRanges* LeadByteRangesOf(unsigned page) {
  const auto* found =
      std::find_if(std::begin(kLeadByteRanges), std::end(kLeadByteRanges),
                   [page](const LeadByteRanges& ranges) { return ranges.page == page; });
  return found != std::end(kLeadByteRanges) ? found : nullptr;
}

// A row in kLeadByteRanges is all that makes a page double-byte here. 932 gives true; 51932 and
// 54936 give false, as they are left to their own codecs.
bool IsDoubleBytePage(unsigned page) { return LeadByteRangesOf(page) != nullptr; }

// OwnCodecOf does not look at this list but goes by the maker in the page's row. The two have to
// name the same pages, or a page that passes here would get nullptr there.
bool IsOwnCodecPage(unsigned page) {
  return std::find(std::begin(kOwnCodecPages), std::end(kOwnCodecPages), page) !=
         std::end(kOwnCodecPages);
}

namespace {

// Names compare without case and without the hyphens, underscores and spaces
// people write them with or without: ISO_8859-1, iso8859-1, Latin-1.
std::string Canonical(std::string_view name) {
  std::string canonical;
  for (char c : name) {
    // Dropped wherever they stand: "ISO_8859-1" and "iso 88591" both become "iso88591". Other
    // signs stay, so the dot in "ansi_x3.4-1968" has to be typed.
    if (c == '-' || c == '_' || c == ' ') continue;
    // Where char is signed, a byte from 0x80 up would be negative, and std::tolower is undefined
    // for that.
    canonical += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return canonical;
}

// `canonical` must have been through Canonical already, as only the aliases are converted here.
// Whole aliases are compared, so "cp125" does not find "cp1250". Just one space may part two
// aliases: a second would make an empty alias, which an empty name or "-" would match.
bool HasAlias(const RecodableCodePage& page, const std::string& canonical) {
  std::string_view aliases = page.aliases;
  while (!aliases.empty()) {
    // No space follows the last alias, so find gives npos and the size takes its place.
    std::size_t end = std::min(aliases.find(' '), aliases.size());
    if (Canonical(aliases.substr(0, end)) == canonical) return true;
    // Takes the space along with the alias, but no more than is left, as remove_prefix requires.
    // "cp437 ibm437" loses 6 characters, then 6 again, where end + 1 would be 7.
    aliases.remove_prefix(std::min(end + 1, aliases.size()));
  }
  return false;
}

// At least one digit and at most five, with no sign or space, keep the value within 99999, so the
// std::stoul that follows can neither fail to parse nor overflow.
bool IsNumber(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<unsigned> RecodableCodePageNamed(std::string_view name) {
  if (IsNumber(name)) {
    const auto number = static_cast<unsigned>(std::stoul(std::string(name)));
    // Leading zeros do no harm: "00437" gives 437. A number without a row ends the search here,
    // since no alias is made of digits alone.
    if (IsRecodableCodePage(number)) return number;
    return std::nullopt;
  }
  const std::string canonical = Canonical(name);
  for (const RecodableCodePage& page : kRecodablePages) {
    // The first row with the alias wins, so the same alias in a later row would have no effect.
    // "UTF 16" becomes "utf16" and gives 1200.
    if (HasAlias(page, canonical)) return page.number;
  }
  return std::nullopt;
}

bool IsRecodableCodePage(unsigned page) {
  // Looks at the rows one by one because they are not sorted: 1200 and 1201 stand between 1257 and
  // 1258, where a binary search could miss them.
  return std::any_of(std::begin(kRecodablePages), std::end(kRecodablePages),
                     [page](const RecodableCodePage& known) { return known.number == page; });
}

}  // namespace platform
