// Where the file name starts in a Windows path. This test runs under the
// Japanese code page 932, whose double-byte characters may end in '\'.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/path.h"

namespace {

TEST(FileNameStart, AfterTheLastBackslashOrColon) {
  const struct {
    const char* path;
    std::size_t name_start;
  } kCases[] = {
      {"a.txt", 0},
      {"C:\\a.txt", 3},
      {"C:a.txt", 2},
      {"C:\\dir\\a.txt", 7},
      {"\\\\srv\\share\\a.txt", 12},
      {"dir/a.txt", 0},
      {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(platform::FileNameStart(c.path), c.name_start) << c.path;
}

// "\x95\x5C" is one character in code page 932; its trail byte is no delimiter.
TEST(FileNameStart, TrailByteOfDoubleByteCharacterIsNoDelimiter) {
  ASSERT_EQ(platform::SystemCodePages().ansi, 932u) << "needs LC_ALL=ja_JP.UTF-8";
  EXPECT_EQ(platform::FileNameStart("C:\\dir\\\x95\x5C.txt"), 7u);
  EXPECT_EQ(platform::FileNameStart("C:\\\x95\x5C\\a.txt"), 6u);
}

}  // namespace
