// A Windows command line read into words as the C runtime reads main's
// arguments, each marked where a wildcard stood outside quotes: those the
// program expands itself, since cmd.exe passes them on as typed.
#include <gtest/gtest.h>

#include "platform/win32/command_words.h"

namespace {

using platform::CommandWord;
using platform::CommandWords;

TEST(CommandWords, AsTheRuntimeReadsThem) {
  const struct {
    const wchar_t* line;
    std::vector<CommandWord> words;
  } kCases[] = {
      {L"prog", {}},
      {L"prog  a.txt\tb.txt ", {{L"a.txt"}, {L"b.txt"}}},
      {L"\"C:\\Program Files\\prog.exe\" a", {{L"a"}}},
      {L"C:\\bin\\prog.exe \"my notes.txt\"", {{L"my notes.txt"}}},
      {L"prog \"\" x", {{L""}, {L"x"}}},
      {L"prog a\"b c\"d", {{L"ab cd"}}},
      {L"prog C:\\dir\\ a\\\\b", {{L"C:\\dir\\"}, {L"a\\\\b"}}},
      {L"prog a\\\"b", {{L"a\"b"}}},
      {L"prog a\\\\\"b c\"", {{L"a\\b c"}}},
      {L"prog a\\\\\\\"b", {{L"a\\\"b"}}},
      {L"prog \"say \"\"hi\"\"\"", {{L"say \"hi\""}}},
      {L"prog \"unended quote", {{L"unended quote"}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(CommandWords(c.line), c.words) << c.line;
}

// Quoted, a wildcard is the name's own character, as cmd.exe users quote a
// pattern to keep it from being expanded.
TEST(CommandWords, PatternsOnlyWhereAWildcardStoodOutsideQuotes) {
  const struct {
    const wchar_t* line;
    std::vector<CommandWord> words;
  } kCases[] = {
      {L"prog *.txt", {{L"*.txt", true}}},
      {L"prog sub/a?.txt", {{L"sub/a?.txt", true}}},
      {L"prog \"*.txt\"", {{L"*.txt", false}}},
      {L"prog \"my folder\"\\*", {{L"my folder\\*", true}}},
      {L"\"C:\\odd*dir\\prog.exe\" x", {{L"x", false}}},
      {L"prog -f auto", {{L"-f"}, {L"auto"}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(CommandWords(c.line), c.words) << c.line;
}

}  // namespace
