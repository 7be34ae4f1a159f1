// Where the file name starts in a Windows path, which the program holds in
// UTF-8 whatever the system's code pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/path.h"
#include "platform/win32/wide_text.h"

namespace {

TEST(FileNameStart, AfterTheLastSeparatorOrColon) {
  const struct {
    const char* path;
    std::size_t name_start;
  } kCases[] = {
      {"a.txt", 0},
      {"C:\\a.txt", 3},
      {"C:a.txt", 2},
      {"C:\\dir\\a.txt", 7},
      {"\\\\srv\\share\\a.txt", 12},
      {"dir/a.txt", 4},
      {"t/a/sub/x.txt", 8},
      {"C:/dir\\sub/a.txt", 11},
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

TEST(FolderWithoutFinalDelimiter, EitherSeparatorButARootsOwn) {
  EXPECT_EQ(platform::FolderWithoutFinalDelimiter("C:\\dir\\"), "C:\\dir");
  EXPECT_EQ(platform::FolderWithoutFinalDelimiter("C:\\dir/"), "C:\\dir");
  EXPECT_EQ(platform::FolderWithoutFinalDelimiter("C:\\"), "C:\\");
  EXPECT_EQ(platform::FolderWithoutFinalDelimiter("C:/"), "C:/");
}

// The file calls get every path full, in the \\?\ form, so that a last name
// Windows would read as a device, or without its final dots, is the file of
// that very name; '/' separates folders as a backslash does.
TEST(WidePath, FullAndTakenAsNamed) {
  const std::wstring here = std::filesystem::current_path().wstring();
  const std::wstring in_here = L"\\\\?\\" + here + (here.ends_with(L'\\') ? L"" : L"\\");
  const struct {
    const char* path;
    std::wstring wide;
  } kCases[] = {
      {"aux.txt", in_here + L"aux.txt"},
      {"nul", in_here + L"nul"},
      {"dot.", in_here + L"dot."},
      {"t/a/sub/x.txt", in_here + L"t\\a\\sub\\x.txt"},
      {"t\\..\\con.txt", in_here + L"con.txt"},
      {"C:\\dir\\..\\a.txt", L"\\\\?\\C:\\a.txt"},
      {"C:/dir/trailing. ", L"\\\\?\\C:\\dir\\trailing. "},
      {"\\\\srv\\share\\a.txt", L"\\\\?\\UNC\\srv\\share\\a.txt"},
      {"\\\\?\\C:\\x/y", L"\\\\?\\C:\\x/y"},
      {"\\\\.\\nul", L"\\\\.\\nul"},
      {"", L""},
  };
  for (const auto& c : kCases) EXPECT_EQ(platform::WidePath(c.path), c.wide) << c.path;
}

}  // namespace
