/*
 * Holds the UTF-8 decoder and encoder to fixed strings, so no Windows call is made at run time.
 * Each table row becomes a test of its own that decodes a whole text. The piece decoder has a
 * separate test, because it differs from the whole-text decoder where the end cuts a sequence
 * short. The last tests go the other way, from UTF-16 units to bytes.
 */
#include "platform/code_page_tables/utf8_codec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DecodeCase {
  const char* name;
  // Filled from a plain literal, which ends at its first NUL; a row with a NUL inside would need
  // an explicit length.
  std::string text;
  std::u16string decoded;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

// What Wine 8.0's MultiByteToWideChar(CP_UTF8, 0) gives.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Az", u"Az"},
    {"EveryLength", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\U00010000"},
    {"LastCodePoints", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
     u"\uD7FF\uE000\uFFFF\U0010FFFF"},
    {"LoneContinuationBytes", "\x80\xBF", u"\uFFFD\uFFFD"},
    {"FirstBytesNoSequenceHas",
     "\xC0\x80\xC1\xF5\xFF"
     "a",
     u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDa"},
    {"OverlongTakesItsSecondByte", "\xE0\x80\x80", u"\uFFFD\uFFFD"},
    {"OverlongFourBytes", "\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD"},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"StopsBeforeAByteThatIsNoContinuation",
     "\xE2\x82"
     "ab",
     u"\uFFFDab"},
    {"StopsBeforeAnotherFirstByte", "\xF0\x9F\xC2\x80", u"\uFFFD\u0080"},
    {"CutShortByTheEndTakesTheRest",
     "a\xF0"
     "bc",
     u"a\uFFFD"},
    {"CutShortByTheEndAfterItsContinuationBytes", "\xF0\x9F\x98", u"\uFFFD"},
};

// A piece of a text: no byte that cannot continue a sequence belongs to it,
// the text's last bytes included.
TEST(Utf8PieceDecodeTest, KeepsTheBytesAfterASequenceCutShort) {
  // The whole-text decoder gives only a and U+FFFD for these bytes. The literal is split because a
  // hex escape takes in the hex digits b and c after it.
  EXPECT_EQ(platform::Utf8PieceToUtf16("a\xF0"
                                       "bc"),
            u"a\uFFFDbc");
  // Each EA is ended by the a after it; E0 80 at the end gives one U+FFFD for its two bytes.
  EXPECT_EQ(platform::Utf8PieceToUtf16("\xEA"
                                       "a\xEA"
                                       "a\xE0\x80"),
            u"\uFFFDa\uFFFDa\uFFFD");
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesWindowsUnits) {
  EXPECT_EQ(platform::Utf8ToUtf16(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// What Wine 8.0's WideCharToMultiByte(CP_UTF8, 0) gives.
TEST(Utf8EncodeTest, SurrogateWithoutPartnerBecomesTheReplacementCharacter) {
  // D800 before a and DC00 after it each become EF BF BD; D83D DE00 is a pair, U+1F600, and gives
  // four bytes.
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xD800"
                                  "a\xDC00\xD83D\xDE00"),
            "\xEF\xBF\xBD"
            "a\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST(Utf8EncodeTest, NoncharactersStay) {
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xFFFE\xFFFF"), "\xEF\xBF\xBE\xEF\xBF\xBF");
}

}  // namespace
