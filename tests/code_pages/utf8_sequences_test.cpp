/*
 * Checks where UTF-8 bytes may be cut so that later bytes cannot change what stands before the
 * cut, how many characters they hold, and whether they are valid. The cut cases are table rows,
 * each run as its own test; the counter and the validator are called directly.
 */
#include "platform/code_page_tables/utf8_sequences.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CutCase {
  const char* name;
  std::string bytes;
  // A count of bytes, not of characters. In "ab\xF0\x9F\x98" it is 2, since the sequence still
  // waits for its fourth byte; in "ab\xE0\x80" it is 4, since 80 cannot follow E0 and nothing is
  // left open.
  std::size_t whole;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

const CutCase kCutCases[] = {
    {"Empty", "", 0},
    {"WholeCharacters", "a\xC3\xA9\xF0\x9F\x98\x80", 7},
    {"SequenceShortOfBytes", "ab\xF0\x9F\x98", 2},
    {"FirstByteFollowedByOthers",
     "ab\xE0"
     "c",
     4},
    {"FirstByteEndedBeforeAnotherCutShort", "ab\xE9x\xE9", 4},
    {"SecondByteThatCannotFollow", "ab\xE0\x80", 4},
    {"RunOfFirstBytesEachEndedByTheNext", std::string(20, '\xF0'), 19},
    {"BytesNoSequenceStartsWith", "a\xC0\xF5\xFF\x80", 5},
    {"FourByteSequenceThreeBack", "abc\xF0\x9F", 3},
    {"FourByteSequenceEndedThreeBack", "abc\xF0xy", 6},
    {"LeavesOutNoMoreThanTheMost", "ab\xF4\x8F\xBF", 2},
    {"RunOfFirstBytesAndAscii",
     "\xEA"
     "a\xEA"
     "a\xEA"
     "a\xEA"
     "a\xEA"
     "a\xEA"
     "a\xEA"
     "a\xEA",
     14},
};

class WholeUtf8CharactersTest : public testing::TestWithParam<CutCase> {};

TEST_P(WholeUtf8CharactersTest, LeavesOutWhatMoreTextCouldChange) {
  EXPECT_EQ(platform::WholeUtf8Characters(GetParam().bytes), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeUtf8CharactersTest, testing::ValuesIn(kCutCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The bytes 61, C3, F0 and 7A start characters; the four continuation bytes add nothing to the
// count.
TEST(CountUtf8CharactersTest, CountsBytesThatAreNoContinuation) {
  EXPECT_EQ(platform::CountUtf8Characters("a\xC3\xA9\xF0\x9F\x98\x80z"), 4u);
}

TEST(IsValidUtf8Test, RefusesWhatWindowsWouldReplace) {
  EXPECT_TRUE(platform::IsValidUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80", false));
  EXPECT_FALSE(platform::IsValidUtf8("\xC0\xAF", false));          // overlong
  EXPECT_FALSE(platform::IsValidUtf8("\xED\xA0\x80", false));      // a surrogate
  EXPECT_FALSE(platform::IsValidUtf8("\xF4\x90\x80\x80", false));  // above U+10FFFF
  // The second argument decides about a sequence that the end cuts short: with false it is
  // refused, with true it passes.
  EXPECT_FALSE(platform::IsValidUtf8("\xE2\x82", false));
  EXPECT_TRUE(platform::IsValidUtf8("\xE2\x82", true));
}

}  // namespace
