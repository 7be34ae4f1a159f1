// The code pages text can be recoded between, in both builds alike.

#include "platform/code_page_catalogue.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/code_page_tables/own_codec_makers.h"

namespace platform {
namespace {

// A null own_codec makes IsOwnCodecPage answer false for the row. The empty lead ranges are not
// handed out, since LeadByteRangesOf looks at the kind first.
constexpr RecodableCodePage SingleByte(unsigned number, const char* name, const char* aliases) {
  return {number, PageKind::kSingleByte, nullptr, {}, name, aliases};
}

// In `leads` the first list holds where the ranges begin and the second where they end, column by
// column: page 932's are 81 to 9F and E0 to FC. A page with fewer than three ranges repeats its
// last one to fill the columns.
constexpr RecodableCodePage DoubleByte(unsigned number, LeadByteRanges leads, const char* name,
                                       const char* aliases) {
  return {number, PageKind::kDoubleByte, nullptr, leads, name, aliases};
}

// The kind is a parameter because these pages differ in it: UTF-16 and UTF-32 are kUnicode, the
// ISO-2022-JP pages kIso2022, 51932 and GB18030 kMultiByte. `codec` must not be null, or
// IsOwnCodecPage would not count the page.
constexpr RecodableCodePage Own(unsigned number, PageKind kind, OwnCodecMaker codec,
                                const char* name, const char* aliases) {
  return {number, kind, codec, {}, name, aliases};
}

// UTF-8 has a kind of its own and no codec, so both IsUnicodePage and IsOwnCodecPage answer false
// for it; a caller that means UTF-8 too must ask for it separately.
constexpr RecodableCodePage Utf8(const char* name, const char* aliases) {
  return {kUtf8CodePage, PageKind::kUtf8, nullptr, {}, name, aliases};
}

// Every page's row. Windows' names, so that people find the one they know;
// the lead bytes as Windows' GetCPInfo gives them.
constexpr RecodableCodePage kRecodablePages[] = {
    SingleByte(437, "OEM United States", "cp437 ibm437"),
    SingleByte(708, "Arabic (ASMO 708)", "asmo-708"),
    SingleByte(720, "Arabic (DOS)", "cp720 dos-720"),
    SingleByte(737, "Greek (DOS)", "cp737 ibm737"),
    SingleByte(775, "Baltic (DOS)", "cp775 ibm775"),
    SingleByte(850, "Western European (DOS)", "cp850 ibm850"),
    SingleByte(852, "Central European (DOS)", "cp852 ibm852"),
    SingleByte(855, "OEM Cyrillic", "cp855 ibm855"),
    SingleByte(857, "Turkish (DOS)", "cp857 ibm857"),
    SingleByte(860, "Portuguese (DOS)", "cp860 ibm860"),
    SingleByte(861, "Icelandic (DOS)", "cp861 ibm861"),
    SingleByte(862, "Hebrew (DOS)", "cp862 ibm862"),
    SingleByte(863, "French Canadian (DOS)", "cp863 ibm863"),
    SingleByte(864, "Arabic (864)", "cp864 ibm864"),
    SingleByte(865, "Nordic (DOS)", "cp865 ibm865"),
    SingleByte(866, "Cyrillic (DOS)", "cp866 ibm866"),
    SingleByte(869, "Greek, Modern (DOS)", "cp869 ibm869"),
    SingleByte(874, "Thai (Windows)", "cp874 windows-874"),
    DoubleByte(932, {{0x81, 0xE0, 0xE0}, {0x9F, 0xFC, 0xFC}}, "Japanese (Shift-JIS)",
               "cp932 shift-jis sjis windows-31j ms932"),
    DoubleByte(936, {{0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}}, "Chinese Simplified (GBK)",
               "cp936 gbk gb2312 euc-cn ms936"),
    DoubleByte(949, {{0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}}, "Korean (Unified Hangul Code)",
               "cp949 uhc euc-kr ks_c_5601-1987"),
    DoubleByte(950, {{0x81, 0x81, 0x81}, {0xFE, 0xFE, 0xFE}}, "Chinese Traditional (Big5)",
               "cp950 big5 ms950"),
    SingleByte(1250, "Central European (Windows)", "cp1250 windows-1250"),
    SingleByte(1251, "Cyrillic (Windows)", "cp1251 windows-1251"),
    SingleByte(1252, "Western European (Windows)", "cp1252 windows-1252"),
    SingleByte(1253, "Greek (Windows)", "cp1253 windows-1253"),
    SingleByte(1254, "Turkish (Windows)", "cp1254 windows-1254"),
    SingleByte(1255, "Hebrew (Windows)", "cp1255 windows-1255"),
    SingleByte(1256, "Arabic (Windows)", "cp1256 windows-1256"),
    SingleByte(1257, "Baltic (Windows)", "cp1257 windows-1257"),
    Own(kUtf16LeCodePage, PageKind::kUnicode, Utf16LeCodec, "Unicode (UTF-16 LE)",
        "utf-16 utf-16le ucs-2 ucs-2le unicode"),
    Own(kUtf16BeCodePage, PageKind::kUnicode, Utf16BeCodec, "Unicode (UTF-16 BE)",
        "utf-16be ucs-2be unicodefffe"),
    SingleByte(1258, "Vietnamese (Windows)", "cp1258 windows-1258"),
    DoubleByte(1361, {{0x84, 0xD8, 0xE0}, {0xD3, 0xDE, 0xF9}}, "Korean (Johab)", "johab cp1361"),
    SingleByte(10000, "Western European (Mac)", "macintosh macroman x-mac-roman"),
    SingleByte(10004, "Arabic (Mac)", "x-mac-arabic macarabic"),
    SingleByte(10005, "Hebrew (Mac)", "x-mac-hebrew machebrew"),
    SingleByte(10006, "Greek (Mac)", "x-mac-greek macgreek"),
    SingleByte(10007, "Cyrillic (Mac)", "x-mac-cyrillic maccyrillic"),
    SingleByte(10010, "Romanian (Mac)", "x-mac-romanian macromanian"),
    SingleByte(10017, "Ukrainian (Mac)", "x-mac-ukrainian macukrainian"),
    SingleByte(10021, "Thai (Mac)", "x-mac-thai macthai"),
    SingleByte(10029, "Central European (Mac)", "x-mac-ce maccentraleurope maclatin2"),
    SingleByte(10079, "Icelandic (Mac)", "x-mac-icelandic maciceland macicelandic"),
    SingleByte(10081, "Turkish (Mac)", "x-mac-turkish macturkish"),
    SingleByte(10082, "Croatian (Mac)", "x-mac-croatian maccroatian"),
    Own(kUtf32LeCodePage, PageKind::kUnicode, Utf32LeCodec, "Unicode (UTF-32 LE)",
        "utf-32 utf-32le ucs-4le"),
    Own(kUtf32BeCodePage, PageKind::kUnicode, Utf32BeCodec, "Unicode (UTF-32 BE)",
        "utf-32be ucs-4be"),
    SingleByte(20127, "US-ASCII", "us-ascii ascii ansi_x3.4-1968 iso646-us"),
    SingleByte(20866, "Cyrillic (KOI8-R)", "koi8-r"),
    DoubleByte(kWindowsEucJpCodePage, {{0x8E, 0xA1, 0xA1}, {0x8E, 0xFE, 0xFE}},
               "Japanese (JIS 0208-1990, EUC)", "cp20932 euc-jp-ms-0208"),
    SingleByte(21866, "Cyrillic (KOI8-U)", "koi8-u"),
    SingleByte(28591, "Western European (ISO)", "iso-8859-1 latin1"),
    SingleByte(28592, "Central European (ISO)", "iso-8859-2 latin2"),
    SingleByte(28593, "Latin 3 (ISO)", "iso-8859-3 latin3"),
    SingleByte(28594, "Baltic (ISO)", "iso-8859-4 latin4"),
    SingleByte(28595, "Cyrillic (ISO)", "iso-8859-5"),
    SingleByte(28596, "Arabic (ISO)", "iso-8859-6"),
    SingleByte(28597, "Greek (ISO)", "iso-8859-7"),
    SingleByte(28598, "Hebrew (ISO-Visual)", "iso-8859-8"),
    SingleByte(28599, "Turkish (ISO)", "iso-8859-9 latin5"),
    SingleByte(28603, "Estonian (ISO)", "iso-8859-13 latin7"),
    SingleByte(28605, "Latin 9 (ISO)", "iso-8859-15 latin9"),
    Own(kIso2022JpCodePage, PageKind::kIso2022, Iso2022JpCodec, "Japanese (JIS)",
        "iso-2022-jp cp50220 csiso2022jp jis"),
    Own(kIso2022JpKanaByEscapeCodePage, PageKind::kIso2022, Iso2022JpCodec,
        "Japanese (JIS-Allow 1 byte Kana)", "cp50221 csiso2022jp-kana"),
    Own(kIso2022JpKanaByShiftCodePage, PageKind::kIso2022, Iso2022JpCodec,
        "Japanese (JIS-Allow 1 byte Kana - SO/SI)", "cp50222 iso-2022-jp-so"),
    Own(51932, PageKind::kMultiByte, EucJpCodec, "Japanese (EUC)", "euc-jp cp51932 eucjp ujis"),
    Own(kGb18030CodePage, PageKind::kMultiByte, Gb18030Codec, "Chinese Simplified (GB18030)",
        "gb18030 cp54936"),
    Utf8("Unicode (UTF-8)", "utf-8"),
};

}  // namespace

std::span<const RecodableCodePage> RecodableCodePages() { return kRecodablePages; }

// The row lies in the constant table, so the pointer stays valid for the whole run and is not the
// caller's to free. The page queries below go through here and test for null, which turns an
// unknown number into a plain false or null.
const RecodableCodePage* RecodableCodePageRow(unsigned page) {
  // The search is linear because the rows are not sorted by number: 1200 and 1201 stand between
  // 1257 and 1258, where a binary search could miss them.
  const auto* found =
      std::find_if(std::begin(kRecodablePages), std::end(kRecodablePages),
                   [page](const RecodableCodePage& row) { return row.number == page; });
  return found != std::end(kRecodablePages) ? found : nullptr;
}

bool IsRecodableCodePage(unsigned page) { return RecodableCodePageRow(page) != nullptr; }

bool IsOwnCodecPage(unsigned page) {
  const RecodableCodePage* row = RecodableCodePageRow(page);
  return row != nullptr && row->own_codec != nullptr;
}

// True for 1200, 1201, 12000 and 12001, the same pages ReadUnicodeSourceAs takes.
bool IsUnicodePage(unsigned page) {
  const RecodableCodePage* row = RecodableCodePageRow(page);
  return row != nullptr && row->kind == PageKind::kUnicode;
}

// Goes by the kind, not by how many bytes a character can take: 20932 has ranges, while 51932,
// which is kMultiByte, gives null like an unknown page.
const LeadByteRanges* LeadByteRangesOf(unsigned page) {
  const RecodableCodePage* row = RecodableCodePageRow(page);
  return row != nullptr && row->kind == PageKind::kDoubleByte ? &row->leads : nullptr;
}

bool IsDoubleBytePage(unsigned page) { return LeadByteRangesOf(page) != nullptr; }

namespace {

// Names compare without case and without the hyphens, underscores and spaces
// people write them with or without: ISO_8859-1, iso8859-1, Latin-1.
std::string Canonical(std::string_view name) {
  std::string canonical;
  for (char c : name) {
    // Other punctuation stays and must match: "ansi_x3.4-1968" becomes "ansix3.41968".
    if (c == '-' || c == '_' || c == ' ') continue;
    canonical += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return canonical;
}

// `canonical` must have come through Canonical already; each alias goes through it here. Spaces
// part the aliases, so none can hold one. A name of hyphens alone becomes empty and matches
// nothing, as the lists have no doubled spaces.
bool HasAlias(const RecodableCodePage& page, const std::string& canonical) {
  std::string_view aliases = page.aliases;
  while (!aliases.empty()) {
    std::size_t end = std::min(aliases.find(' '), aliases.size());
    if (Canonical(aliases.substr(0, end)) == canonical) return true;
    // Takes the space along with the alias, if one follows: "cp866 ibm866" loses 6 characters,
    // then the last 6. Without the min the last step would ask for 7 of 6, which remove_prefix
    // does not allow.
    aliases.remove_prefix(std::min(end + 1, aliases.size()));
  }
  return false;
}

// Five digits hold the largest page number, 65001, and keep std::stoul far from overflow. all_of
// is true of an empty text, which stoul would throw on, hence the first test.
bool IsNumber(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Digits are looked up as a page number alone: "00437" gives 437, and "1" gives nothing without a
// look at the aliases. Other names yield just the page, so "utf-16" and "utf-16le" both give 1200;
// LeavesByteOrderOpen tells them apart from the name itself.
std::optional<unsigned> RecodableCodePageNamed(std::string_view name) {
  if (IsNumber(name)) {
    const auto number = static_cast<unsigned>(std::stoul(std::string(name)));
    if (IsRecodableCodePage(number)) return number;
    return std::nullopt;
  }
  const std::string canonical = Canonical(name);
  // The first row with the alias wins, so an alias put in two rows would reach only the earlier
  // one. The display names are not searched.
  for (const RecodableCodePage& page : kRecodablePages) {
    if (HasAlias(page, canonical)) return page.number;
  }
  return std::nullopt;
}

}  // namespace platform
