// The own codecs against glibc's iconv, character by character: every
// Unicode scalar value encoded, and every code of the pages' two-, three-
// and four-byte forms decoded. Where they differ on purpose, the characters
// are listed here and in docs/encodings.md.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <map>
#include <optional>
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

// Every scalar value that either encodes, ours exactly.
std::vector<std::string> EncodingDifferences(unsigned page, const char* iconv_name) {
  const CodePageRecoder ours(kUtf8CodePage, page);
  Iconv theirs(iconv_name, "UTF-8");
  std::vector<std::string> differences;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string character = Utf8Of(c);
    const std::optional<std::string> iconv = theirs.Convert(character);
    const bool exact = !ours.FirstInexact(character).has_value();
    if (!exact && !iconv) continue;
    if (!exact || !iconv || *iconv != Recoded(ours, character)) {
      differences.push_back(CodePointName(c));
    }
  }
  return differences;
}

// Each code iconv or we take for a valid character.
std::vector<std::string> DecodingDifferences(unsigned page, const char* iconv_name,
                                             const std::vector<std::string>& codes) {
  const CodePageRecoder ours(page, kUtf8CodePage);
  Iconv theirs("UTF-8", iconv_name);
  std::vector<std::string> differences;
  for (const std::string& code : codes) {
    const std::optional<std::string> iconv = theirs.Convert(code);
    const bool valid = !ours.FirstInexact(code).has_value();
    if (!valid && !iconv) continue;
    if (!valid || !iconv || *iconv != Recoded(ours, code)) differences.push_back(Hex(code));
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

std::string Listed(const std::vector<std::string>& items) {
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

std::string Range(char32_t first, char32_t last, std::initializer_list<char32_t> except = {}) {
  std::string list;
  for (char32_t c = first; c <= last; ++c) {
    if (std::find(except.begin(), except.end(), c) == except.end()) list += CodePointName(c) + " ";
  }
  return list;
}

// Python's GB18030 tables, which the codec is made of, are GB18030-2000's,
// as Windows' 54936 has been; glibc 2.36 has GB18030-2005's two characters
// that swapped codes (U+1E3F, U+E7C7) and GB18030-2022's: characters that
// left the private use area for the ones Unicode gave them since.
TEST(IconvAgreementTest, Gb18030AgreesButOnTheCharactersLaterEditionsMoved) {
  EXPECT_EQ(Listed(EncodingDifferences(54936, "GB18030")),
            "U+1E3F " + Range(0x9FB4, 0x9FBB) + Range(0xE78D, 0xE796) +
                "U+E7C7 U+E816 U+E817 U+E818 U+E81E U+E826 U+E82B U+E82C U+E831 U+E832 U+E83B "
                "U+E843 U+E854 U+E855 U+E864 " +
                Range(0xFE10, 0xFE19) + "U+20087 U+20089 U+200CC U+215D7 U+2298F U+241FE ");
  EXPECT_EQ(Listed(DecodingDifferences(54936, "GB18030", Gb18030Codes())),
            "A6D9 A6DA A6DB A6DC A6DD A6DE A6DF A6EC A6ED A6F3 A8BC FE51 FE52 FE53 FE59 FE61 "
            "FE66 FE67 FE6C FE6D FE76 FE7E FE90 FE91 FEA0 8135F437 82359037 82359038 82359039 "
            "82359130 82359131 82359132 82359133 82359134 84318236 84318237 84318238 84318239 "
            "84318330 84318331 84318332 84318333 84318334 84318335 ");
}

// Python's EUC-JP, which the codec is made of, writes yen and overline as
// backslash and tilde, and has JIS X 0212's tilde for U+FF5E; glibc writes
// the C1 controls as bytes of their own and drops Unicode's tag characters.
TEST(IconvAgreementTest, EucJpAgreesButOnControlsAndTildes) {
  EXPECT_EQ(Listed(EncodingDifferences(51932, "EUC-JP")),
            Range(0x80, 0x9F, {0x8E, 0x8F}) + "U+00A5 U+203E U+FF5E " + Range(0xE0000, 0xE007F));
  EXPECT_EQ(Listed(DecodingDifferences(51932, "EUC-JP", EucJpCodes())), "8FA2B7 ");
}

// Windows' ISO-2022-JP has the characters of its 20932 in JIS X 0208's place,
// which are the standard's but for rows 85 to 94: Windows' own characters, in
// Unicode's private use area, which iconv takes for none.
TEST(IconvAgreementTest, Iso2022JpAgreesButOnWindowsOwnCharacters) {
  std::string windows_own;
  for (int row = 0x75; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      windows_own +=
          Hex("\x1B$B" + std::string{static_cast<char>(row), static_cast<char>(cell)} + "\x1B(B") +
          " ";
    }
  }
  EXPECT_EQ(Listed(DecodingDifferences(50221, "ISO-2022-JP", Iso2022JpCodes())), windows_own);
}

}  // namespace
