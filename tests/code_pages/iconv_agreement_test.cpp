// Every page against glibc's iconv, character by character: every Unicode
// scalar value encoded (the BMP's on the pages Windows converts itself), and
// every code of the pages' one-, two-, three- and four-byte forms decoded.
// Where they differ on purpose, the characters are rows of
// intended_differences.tsv, which docs/encodings.md lists too.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/utf8_codec.h"

namespace {

using platform::CodePageRecoder;
using platform::kUtf8CodePage;

// iconv's conversion of one whole text, or nothing where it refuses any of it.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool Opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> Convert(std::string_view text) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    std::string out(4 * text.size() + 16, '\0');
    char* in_at = in.data();
    char* out_at = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(handle_, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
  }

 private:
  iconv_t handle_;
};

std::string Utf8Of(char32_t code_point) {
  char bytes[4];
  return std::string(bytes, platform::EncodeUtf8(code_point, bytes));
}

std::string Recoded(const CodePageRecoder& recoder, std::string_view text) {
  std::string out(
      text.size() * CodePageRecoder::kMaxBytesPerByte + CodePageRecoder::kMaxEndLineBytes, '\0');
  out.resize(recoder.Recode(text, out.data()));
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (char byte : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[static_cast<unsigned char>(byte) >> 4];
    hex += kDigits[static_cast<unsigned char>(byte) & 0xF];
  }
  return hex;
}

std::string CodePointName(char32_t code_point) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

// What a difference is, in the words of the table's reasons: see
// WriteRows.
using Kinds = std::map<std::string, std::vector<std::string>>;

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

std::string EncodingKind(char32_t c, bool exact, const std::optional<std::string>& iconv) {
  if (!exact) return "glibc writes these characters; Windows' page lacks them (a best fit or ?)";
  if (iconv) return "Windows and glibc write these characters with different codes";
  if (c >= 0x80 && c <= 0x9F) {
    return "Windows writes these C1 controls as the bytes of their numbers, which the page "
           "leaves undefined; glibc has no code for them";
  }
  if (IsPrivateUse(c)) {
    return "Windows writes these characters of Unicode's private use area at codes the page "
           "leaves undefined; glibc has no code for them";
  }
  return "Windows' page has these characters; glibc's has no code for them";
}

std::string DecodingKind(std::string_view code, bool valid, const std::string& ours,
                         const std::optional<std::string>& iconv) {
  if (!valid) return "glibc reads these codes as characters; Windows' page as none";
  if (iconv) return "Windows and glibc read these codes as different characters";
  const char32_t c = platform::DecodeUtf8Character(ours).code_point;
  if (code.size() == 1 && c == static_cast<unsigned char>(code[0])) {
    return "Windows reads these bytes, which the page leaves undefined, as the characters of "
           "their numbers (C1 controls and Latin-1); glibc as none";
  }
  if (IsPrivateUse(c)) {
    return "Windows reads these codes, which the page leaves undefined, as characters of "
           "Unicode's private use area; glibc as none";
  }
  return "Windows' page has characters at these codes; glibc's none";
}

// Every scalar value up to `last` that either encodes, ours exactly.
std::vector<std::string> EncodingDifferences(unsigned page, const char* iconv_name,
                                             char32_t last = 0x10FFFF, Kinds* kinds = nullptr) {
  const CodePageRecoder ours(kUtf8CodePage, page);
  Iconv theirs(iconv_name, "UTF-8");
  std::vector<std::string> differences;
  for (char32_t c = 0; c <= last; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string character = Utf8Of(c);
    const std::optional<std::string> iconv = theirs.Convert(character);
    const bool exact = !ours.FirstInexact(character).has_value();
    if (!exact && !iconv) continue;
    if (!exact || !iconv || *iconv != Recoded(ours, character)) {
      differences.push_back(CodePointName(c));
      if (kinds != nullptr) (*kinds)[EncodingKind(c, exact, iconv)].push_back(differences.back());
    }
  }
  return differences;
}

// Each code iconv or we take for a valid character.
std::vector<std::string> DecodingDifferences(unsigned page, const char* iconv_name,
                                             const std::vector<std::string>& codes,
                                             Kinds* kinds = nullptr) {
  const CodePageRecoder ours(page, kUtf8CodePage);
  Iconv theirs("UTF-8", iconv_name);
  std::vector<std::string> differences;
  for (const std::string& code : codes) {
    const std::optional<std::string> iconv = theirs.Convert(code);
    const bool valid = !ours.FirstInexact(code).has_value();
    if (!valid && !iconv) continue;
    const std::string recoded = Recoded(ours, code);
    if (valid && iconv && *iconv == recoded) continue;
    differences.push_back(Hex(code));
    if (kinds != nullptr) {
      (*kinds)[DecodingKind(code, valid, recoded, iconv)].push_back(differences.back());
    }
  }
  return differences;
}

std::vector<std::string> Gb18030Codes() {
  std::vector<std::string> codes;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
    for (int b2 = 0x30; b2 <= 0x39; ++b2) {
      for (int b3 = 0x81; b3 <= 0xFE; ++b3) {
        for (int b4 = 0x30; b4 <= 0x39; b4 += (b1 >= 0x85 ? 9 : 1)) {
          codes.push_back({static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                           static_cast<char>(b4)});
        }
      }
    }
  }
  return codes;
}

std::vector<std::string> EucJpCodes() {
  std::vector<std::string> codes;
  for (int first = 0xA1; first <= 0xFE; ++first) {
    for (int second = 0xA1; second <= 0xFE; ++second) {
      codes.push_back({static_cast<char>(first), static_cast<char>(second)});
      codes.push_back({'\x8F', static_cast<char>(first), static_cast<char>(second)});
    }
  }
  for (int kana = 0xA1; kana <= 0xDF; ++kana) codes.push_back({'\x8E', static_cast<char>(kana)});
  return codes;
}

std::vector<std::string> Iso2022JpCodes() {
  std::vector<std::string> codes;
  for (int first = 0x21; first <= 0x7E; ++first) {
    for (int second = 0x21; second <= 0x7E; ++second) {
      codes.push_back("\x1B$B" + std::string{static_cast<char>(first), static_cast<char>(second)} +
                      "\x1B(B");
    }
  }
  return codes;
}

// Every code of the box from `first` to `last`: each byte between theirs.
void AddBox(const std::string& first, const std::string& last, std::size_t at, std::string code,
            std::vector<std::string>& out) {
  if (at == first.size()) {
    out.push_back(code);
    return;
  }
  const auto low = std::stoul(first.substr(at, 2), nullptr, 16);
  const auto high = std::stoul(last.substr(at, 2), nullptr, 16);
  for (auto byte = low; byte <= high; ++byte) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02lX", byte);
    AddBox(first, last, at + 2, code + digits, out);
  }
}

void AddItems(const std::string& item, std::vector<std::string>& out) {
  const std::size_t dots = item.find("..");
  if (dots == std::string::npos) {
    out.push_back(item);
  } else if (item.starts_with("U+")) {
    const auto first = static_cast<char32_t>(std::stoul(item.substr(2, dots - 2), nullptr, 16));
    const auto last = static_cast<char32_t>(std::stoul(item.substr(dots + 4), nullptr, 16));
    for (char32_t c = first; c <= last; ++c) out.push_back(CodePointName(c));
  } else {
    AddBox(item.substr(0, dots), item.substr(dots + 2), 0, "", out);
  }
}

// The items of the table's rows for `page` against iconv, one direction
// ("both" for a page iconv does not have).
std::vector<std::string> Intended(unsigned page, const std::string& direction) {
  std::ifstream table(INTENDED_DIFFERENCES);
  EXPECT_TRUE(table.good()) << INTENDED_DIFFERENCES;
  std::vector<std::string> items;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string row_page, reference, row_direction, row_items;
    std::getline(fields, row_page, '\t');
    std::getline(fields, reference, '\t');
    std::getline(fields, row_direction, '\t');
    std::getline(fields, row_items, '\t');
    if (row_page != std::to_string(page) || reference != "iconv" || row_direction != direction)
      continue;
    std::istringstream words(row_items);
    for (std::string item; words >> item;) AddItems(item, items);
  }
  return items;
}

// In the order of code points and codes alike, so that the table's rows may
// come in any order.
std::string Listed(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  std::string list;
  for (const std::string& item : items) list += item + " ";
  return list;
}

// Unicode's forms agree with iconv's on every character.
TEST(IconvAgreementTest, UnicodeFormsAgreeOnEveryCharacter) {
  for (auto [page, name] : std::map<unsigned, const char*>{
           {1200, "UTF-16LE"}, {1201, "UTF-16BE"}, {12000, "UTF-32LE"}, {12001, "UTF-32BE"}}) {
    EXPECT_EQ(Listed(EncodingDifferences(page, name)), "") << page;
  }
}

TEST(IconvAgreementTest, Gb18030AgreesButOnTheTablesRows) {
  EXPECT_EQ(Listed(EncodingDifferences(54936, "GB18030")), Listed(Intended(54936, "encode")));
  EXPECT_EQ(Listed(DecodingDifferences(54936, "GB18030", Gb18030Codes())),
            Listed(Intended(54936, "decode")));
}

TEST(IconvAgreementTest, EucJpAgreesButOnTheTablesRows) {
  EXPECT_EQ(Listed(EncodingDifferences(51932, "EUC-JP")), Listed(Intended(51932, "encode")));
  EXPECT_EQ(Listed(DecodingDifferences(51932, "EUC-JP", EucJpCodes())),
            Listed(Intended(51932, "decode")));
}

// The table names JIS X 0208's pairs without the escapes around them.
TEST(IconvAgreementTest, Iso2022JpAgreesButOnTheTablesRows) {
  std::vector<std::string> pairs;
  for (const std::string& code : DecodingDifferences(50221, "ISO-2022-JP", Iso2022JpCodes())) {
    pairs.push_back(code.substr(6, code.size() - 12));
  }
  EXPECT_EQ(Listed(pairs), Listed(Intended(50221, "decode")));
}

// The pages Windows converts itself, by glibc's names; nullptr where glibc
// has no such page, as the table says.
struct SystemPage {
  unsigned page;
  const char* iconv_name;
};

void PrintTo(const SystemPage& page, std::ostream* out) { *out << page.page; }

constexpr SystemPage kSystemPages[] = {
    {437, "CP437"},
    {708, "ASMO-708"},
    {720, nullptr},
    {737, "CP737"},
    {775, "CP775"},
    {850, "CP850"},
    {852, "CP852"},
    {855, "CP855"},
    {857, "CP857"},
    {860, "CP860"},
    {861, "CP861"},
    {862, "CP862"},
    {863, "CP863"},
    {864, "CP864"},
    {865, "CP865"},
    {866, "CP866"},
    {869, "CP869"},
    {874, "CP874"},
    {932, "CP932"},
    {936, "CP936"},
    {949, "CP949"},
    {950, "CP950"},
    {1250, "CP1250"},
    {1251, "CP1251"},
    {1252, "CP1252"},
    {1253, "CP1253"},
    {1254, "CP1254"},
    {1255, "CP1255"},
    {1256, "CP1256"},
    {1257, "CP1257"},
    {1258, "CP1258"},
    {1361, "JOHAB"},
    {10000, "MACINTOSH"},
    {10004, nullptr},
    {10005, nullptr},
    {10006, nullptr},
    {10007, "MAC-CYRILLIC"},
    {10010, nullptr},
    {10017, "MACUKRAINIAN"},
    {10021, nullptr},
    {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},
    {10081, nullptr},
    {10082, nullptr},
    {20127, "ANSI_X3.4-1968"},
    {20866, "KOI8-R"},
    {20932, "EUC-JP-MS"},
    {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},
};

// Every byte, and on a double-byte page every lead byte with every byte after it.
std::vector<std::string> SystemPageCodes(unsigned page) {
  std::vector<std::string> codes;
  for (unsigned byte = 0; byte < 256; ++byte) codes.push_back({static_cast<char>(byte)});
  const platform::LeadByteRanges* leads = platform::LeadByteRangesOf(page);
  std::set<unsigned> lead_bytes;
  for (std::size_t range = 0; leads != nullptr && range < 3; ++range) {
    for (unsigned lead = leads->first[range]; lead != 0 && lead <= leads->last[range]; ++lead) {
      lead_bytes.insert(lead);
    }
  }
  for (unsigned lead : lead_bytes) {
    for (unsigned trail = 0x21; trail < 256; ++trail) {
      codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return codes;
}

// Items as the table writes them: runs of code points, and runs of codes
// that differ only in their last byte.
std::string Compact(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t j = i;
    auto next = [&](const std::string& a, const std::string& b) {
      if (a.starts_with("U+") != b.starts_with("U+") || a.size() != b.size()) return false;
      if (a.starts_with("U+"))
        return std::stoul(b.substr(2), nullptr, 16) == std::stoul(a.substr(2), nullptr, 16) + 1;
      return a.substr(0, a.size() - 2) == b.substr(0, b.size() - 2) &&
             std::stoul(b.substr(b.size() - 2), nullptr, 16) ==
                 std::stoul(a.substr(a.size() - 2), nullptr, 16) + 1;
    };
    while (j + 1 < items.size() && next(items[j], items[j + 1])) ++j;
    out += (out.empty() ? "" : " ") + items[i];
    if (j > i) out += (items[i].starts_with("U+") ? ".." : "..") + items[j];
    i = j + 1;
  }
  return out;
}

// With TRELVANE_DIFFERENCE_ROWS naming a file, the rows the table would need
// for what was found are added to it: for a developer writing the table, who
// then checks each row's reason.
void WriteRows(unsigned page, const std::string& direction, const Kinds& kinds) {
  const char* path = std::getenv("TRELVANE_DIFFERENCE_ROWS");
  if (path == nullptr) return;
  std::ofstream rows(path, std::ios::app);
  for (const auto& [kind, items] : kinds) {
    rows << page << "\ticonv\t" << direction << "\t" << Compact(items) << "\t" << kind << "\n";
  }
}

class SystemPageAgreementTest : public testing::TestWithParam<SystemPage> {};

// The pages have no characters past the BMP: a supplementary character is
// the default character on each, and no character of glibc's pages either.
TEST_P(SystemPageAgreementTest, AgreesButOnTheTablesRows) {
  const SystemPage& c = GetParam();
  if (c.iconv_name == nullptr) {
    EXPECT_EQ(Listed(Intended(c.page, "both")), "none ") << "the table names no counterpart";
    return;
  }
  ASSERT_TRUE(Iconv(c.iconv_name, "UTF-8").Opened()) << c.iconv_name;
  Kinds writing, reading;
  EXPECT_EQ(Listed(EncodingDifferences(c.page, c.iconv_name, 0xFFFF, &writing)),
            Listed(Intended(c.page, "encode")));
  EXPECT_EQ(Listed(DecodingDifferences(c.page, c.iconv_name, SystemPageCodes(c.page), &reading)),
            Listed(Intended(c.page, "decode")));
  WriteRows(c.page, "encode", writing);
  WriteRows(c.page, "decode", reading);
}

INSTANTIATE_TEST_SUITE_P(Pages, SystemPageAgreementTest, testing::ValuesIn(kSystemPages),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.page);
                         });

// So that a page added to the catalogue is compared too: each page the
// system converts has its line above (UTF-8's and the own codecs' are
// compared apart).
TEST(IconvAgreementTest, ComparesEveryPageTheSystemConverts) {
  for (const platform::RecodableCodePage& row : platform::RecodableCodePages()) {
    if (row.own_codec != nullptr || row.kind == platform::PageKind::kUtf8) continue;
    EXPECT_TRUE(std::any_of(std::begin(kSystemPages), std::end(kSystemPages),
                            [&row](const SystemPage& page) { return page.page == row.number; }))
        << row.number;
  }
}

}  // namespace
