// Where the file name starts in a Windows path, which the program holds in
// UTF-8 whatever the system's code pages.
#include <gtest/gtest.h>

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

// In UTF-8 no byte of a character outside ASCII is a backslash, even where a
// double-byte page's trail byte would be (on a Japanese system too).
TEST(FileNameStart, NamesInAnyScript) {
  EXPECT_EQ(platform::FileNameStart("C:\\\xE6\x96\x87\xE4\xBB\xB6\\a.txt"), 10u);
  EXPECT_EQ(platform::FileNameStart("C:\\dir\\\xE8\xA1\xA8.txt"), 7u);
}

}  // namespace
