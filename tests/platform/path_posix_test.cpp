// Where the file name starts in a Linux path.
#include <gtest/gtest.h>

#include "platform/path.h"

namespace {

TEST(FileNameStart, AfterTheLastSlash) {
  const struct {
    const char* path;
    std::size_t name_start;
  } kCases[] = {
      {"a.txt", 0}, {"/a.txt", 1}, {"/home/u/a.txt", 8}, {"dir/a.txt", 4},
      {"dir/", 4},  {"", 0},       {"c:\\a.txt", 0},  // backslash and colon are ordinary name bytes
                                                      // on Linux
  };
  for (const auto& c : kCases) EXPECT_EQ(platform::FileNameStart(c.path), c.name_start) << c.path;
}

}  // namespace
