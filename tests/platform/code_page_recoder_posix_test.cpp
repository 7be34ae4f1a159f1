/*
 * Checks code page conversion against two tables of byte strings: one gives the full output of
 * Recode, the other the first character that FirstInexact reports as changed by the conversion.
 * Both tables feed parameterized suites, so each row runs as a test of its own, with a fresh
 * recoder for its pair of pages. The plain tests at the end cover the counting calls and the
 * stored page numbers. Text outside ASCII is written as hex escapes, so the expected bytes do not
 * depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/code_page_recoder.h"

namespace {

using platform::CodePageRecoder;
using platform::InexactCharacter;
using platform::kNotACharacter;
using platform::kUtf8CodePage;

struct RecodeCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters and digits.
  const char* name;
  unsigned from;
  unsigned to;
  // Built from a plain literal, which ends at its first zero byte, so a row cannot carry a zero
  // byte in this form.
  std::string text;
  std::string recoded;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; a failure then shows the row's name.
void PrintTo(const RecodeCase& c, std::ostream* out) { *out << c.name; }

// What Wine 8.0's MultiByteToWideChar and WideCharToMultiByte give.
const RecodeCase kRecodeCases[] = {
    {"CyrillicDosToUtf8", 866, kUtf8CodePage, "\x8F\xE0\xA8\xA2\xA5\xE2",
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"Utf8ToCyrillicDos", kUtf8CodePage, 866, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
     "\x8F\xE0\xA8\xA2\xA5\xE2"},
    {"BestFitDropsTheMacron", kUtf8CodePage, 1252, "\xC4\x80", "A"},
    {"BestFitDropsTheAccent", 1252, 866, "caf\xE9", "cafe"},
    {"NoCounterpartGivesTheDefault", 1252, 866, "\x80 5", "? 5"},
    {"ShadeBecomesABrokenBar", 437, 1252, "\xB0", "\xA6"},
    {"UndefinedByteKeepsItsControlCode", 1251, kUtf8CodePage, "\x98", "\xC2\x98"},
    {"UndefinedThaiByteIsPrivateUse", 874, kUtf8CodePage, "\xDB", "\xEF\xA3\x81"},
    {"EmojiIsTwoDefaultsInASingleBytePage", kUtf8CodePage, 1252, "a\xF0\x9F\x98\x80z", "a??z"},
    {"EmojiStaysInUtf8", kUtf8CodePage, kUtf8CodePage, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"LoneContinuationBytes", kUtf8CodePage, 1252,
     "a\x80\xBF"
     "b",
     "a??b"},
    {"OverlongSlashIsTwoReplacements", kUtf8CodePage, kUtf8CodePage, "\xC0\xAF",
     "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"OverlongThreeBytesTakeTwoThenOne", kUtf8CodePage, 1252, "\xE0\x80\x80", "??"},
    {"EncodedSurrogate", kUtf8CodePage, 1252, "\xED\xA0\x80", "??"},
    {"PastTheLastCodePoint", kUtf8CodePage, 1252, "\xF4\x90\x80\x80", "???"},
    {"BytesNoSequenceStartsWith", kUtf8CodePage, 1252, "\xF5\xFF", "??"},
    {"CutShortBeforeMoreText", kUtf8CodePage, 1252,
     "\xE2\x82"
     "ab",
     "?ab"},
    {"CutShortAtTheEndKeepsTheBytesAfterIt", kUtf8CodePage, 1252,
     "x\xF0"
     "ab",
     "x?ab"},
    {"ValidReplacementCharacter", kUtf8CodePage, 1252, "\xEF\xBF\xBD", "?"},
    {"SamePageKeepsEveryByte", 1252, 1252, "\x80\x81\xFF", "\x80\x81\xFF"},
};

class RecodeTest : public testing::TestWithParam<RecodeCase> {};

TEST_P(RecodeTest, GivesWindowsResult) {
  const RecodeCase& c = GetParam();
  const CodePageRecoder recoder(c.from, c.to);
  std::string out(c.text.size() * CodePageRecoder::kMaxBytesPerByte, '\0');
  out.resize(recoder.Recode(c.text, out.data()));
  EXPECT_EQ(out, c.recoded);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecodeTest, testing::ValuesIn(kRecodeCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct InexactCase {
  const char* name;
  unsigned from;
  unsigned to;
  std::string text;
  std::optional<InexactCharacter> inexact;
};

void PrintTo(const InexactCase& c, std::ostream* out) { *out << c.name; }

// Offset and length count bytes of the source text. In "ab\xC4\x80" two bytes precede the letter
// and two encode it, giving {2, 2, 0x100}. Malformed bytes carry kNotACharacter, while a
// well-formed U+FFFD reports its own code point, so the two can be told apart.
const InexactCase kInexactCases[] = {
    {"CyrillicArrivesInUtf8", 866, kUtf8CodePage, "\x8F\xE0\xA8", std::nullopt},
    {"AccentedLetterInDos", 1252, 866, "caf\xE9", InexactCharacter{3, 1, 0xE9}},
    {"EuroSignInDos", 1252, 866, "ok \x80", InexactCharacter{3, 1, 0x20AC}},
    {"SharpSArrivesAsItself", 437, 1252, "\xE1", std::nullopt},
    {"MacronLetter", kUtf8CodePage, 1252, "ab\xC4\x80", InexactCharacter{2, 2, 0x100}},
    {"EmojiInASingleBytePage", kUtf8CodePage, 1252, "\xF0\x9F\x98\x80",
     InexactCharacter{0, 4, 0x1F600}},
    {"InvalidBeforeInexact", kUtf8CodePage, kUtf8CodePage, "a\xE0\x80\xC4\x80",
     InexactCharacter{1, 2, kNotACharacter}},
    {"CutShortAtTheEnd", kUtf8CodePage, 1252,
     "abc\xF0\x9F"
     "d",
     InexactCharacter{3, 2, kNotACharacter}},
    {"ReplacementCharacterIsNoCharacterOf1252", kUtf8CodePage, 1252, "\xEF\xBF\xBD",
     InexactCharacter{0, 3, 0xFFFD}},
    {"EverythingArrivesInUtf8", kUtf8CodePage, kUtf8CodePage, "\xF0\x9F\x98\x80\xC4\x80",
     std::nullopt},
};

class FirstInexactTest : public testing::TestWithParam<InexactCase> {};

TEST_P(FirstInexactTest, FindsTheFirstCharacterThatChanges) {
  const InexactCase& c = GetParam();
  const std::optional<InexactCharacter> found = CodePageRecoder(c.from, c.to).FirstInexact(c.text);
  // An ASSERT leaves the test here on a mismatch, so below this line both optionals hold a value
  // or neither does.
  ASSERT_EQ(found.has_value(), c.inexact.has_value());
  if (!found) return;
  EXPECT_EQ(found->offset, c.inexact->offset);
  EXPECT_EQ(found->length, c.inexact->length);
  EXPECT_EQ(found->code_point, c.inexact->code_point);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstInexactTest, testing::ValuesIn(kInexactCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CodePageRecoderTest, SingleByteTextIsWholeBytesAndCharacters) {
  const CodePageRecoder recoder(1251, kUtf8CodePage);
  EXPECT_EQ(recoder.WholeCharacters("\xCF\xF0\xE8"), 3u);
  EXPECT_EQ(recoder.CountCharacters("\xCF\xF0\xE8"), 3u);
}

TEST(CodePageRecoderTest, Utf8TextLeavesOutASequenceCutShort) {
  const CodePageRecoder recoder(kUtf8CodePage, 1251);
  // The result is in bytes: D0 9F is complete and D1 still lacks its second byte, so 2 of the 3
  // bytes count. The next call counts characters instead: D0 9F, D1 80 and "!" make 3 out of five
  // bytes.
  EXPECT_EQ(recoder.WholeCharacters("\xD0\x9F\xD1"), 2u);
  EXPECT_EQ(recoder.CountCharacters("\xD0\x9F\xD1\x80!"), 3u);
}

TEST(CodePageRecoderTest, KeepsItsPages) {
  const CodePageRecoder recoder(437, kUtf8CodePage);
  EXPECT_EQ(recoder.FromPage(), 437u);
  EXPECT_EQ(recoder.ToPage(), kUtf8CodePage);
}

}  // namespace
