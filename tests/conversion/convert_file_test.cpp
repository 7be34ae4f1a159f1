// Converting one file: naming, replacing, translating, and what a failure
// at the source leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "conversion/convert_file.h"
#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "support/temp_folder.h"

using namespace std::string_literals;

namespace {

// The tests run with LC_ALL=C: OEM 437 and ANSI 1252, where OEM 0x82 and
// ANSI 0xE9 are both "é".
constexpr char kOemEAcute = '\x82';
constexpr char kAnsiEAcute = '\xE9';

TEST(ConvertTextFile, WritesResultBesideSourceUnderThePrefix) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "caf\x82\n");
  ConvertTextFile(folder.File("a.txt"), "ANSI_", Direction::kOemToAnsi);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "caf\xE9\r\n");
  // The source keeps its bytes, its bare LF included; only the result gets CR LF.
  EXPECT_EQ(ReadFileBytes(folder.File("a.txt")), "caf\x82\n");
}

TEST(ConvertTextFile, AnsiToOemTranslatesTheOtherWay) {
  TempFolder folder;
  // The last line has no line end here, yet the result closes it with CR LF.
  WriteFileBytes(folder.File("a.txt"), "caf\xE9");
  ConvertTextFile(folder.File("a.txt"), "OEM_", Direction::kAnsiToOem);
  EXPECT_EQ(ReadFileBytes(folder.File("OEM_a.txt")), "caf\x82\r\n");
}

// The translation gets the whole line, bytes after a NUL included.
TEST(ConvertTextFile, TranslatesAcrossNulBytes) {
  TempFolder folder;
  // The list of chars keeps the NUL; a std::string made from a plain literal would end at it.
  WriteFileBytes(folder.File("a.txt"), std::string{kOemEAcute, '\0', kOemEAcute});
  ConvertTextFile(folder.File("a.txt"), "ANSI_", Direction::kOemToAnsi);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")),
            std::string({kAnsiEAcute, '\0', kAnsiEAcute, '\r', '\n'}));
}

TEST(ConvertTextFile, ReplacesAnExistingResult) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "new");
  // Far longer than the five bytes of the new result, so any old bytes left behind the new text
  // would show.
  WriteFileBytes(folder.File("ANSI_a.txt"), std::string(1000, 'o'));
  ConvertTextFile(folder.File("a.txt"), "ANSI_", Direction::kOemToAnsi);
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "new\r\n");
}

TEST(ConvertTextFile, EmptySourceGivesEmptyResult) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.txt"), "");
  ConvertTextFile(folder.File("a.txt"), "ANSI_", Direction::kOemToAnsi);
  ASSERT_TRUE(FileExists(folder.File("ANSI_a.txt")));
  // An empty source has no line, so no CR LF is written: the result exists with length 0.
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_a.txt")), "");
}

TEST(ConvertTextFile, MissingSourceLeavesAnExistingResultAlone) {
  TempFolder folder;
  WriteFileBytes(folder.File("ANSI_gone.txt"), "keep me");
  try {
    // The missing source has to be noticed before the result is created or emptied; otherwise the
    // old result would be lost with nothing to take its place.
    ConvertTextFile(folder.File("gone.txt"), "ANSI_", Direction::kOemToAnsi);
    FAIL() << "no failure raised";
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.ErrorCode(), 2u);
    EXPECT_STREQ(failure.what(), "File not found");
  }
  EXPECT_EQ(ReadFileBytes(folder.File("ANSI_gone.txt")), "keep me");
}

TEST(ResultPath, WithoutFolderThePrefixGoesFirst) {
  EXPECT_EQ(ResultPath("a.txt", "ANSI_"), "ANSI_a.txt");
  // An empty source path gives the bare prefix.
  EXPECT_EQ(ResultPath("", "OEM_"), "OEM_");
}

TEST(ResultPath, KeepsTheFolderOfTheSource) {
  TempFolder folder;
  // The prefix goes between the folder and the file name, not in front of the whole path.
  EXPECT_EQ(ResultPath(folder.File("a.txt"), "OEM_"), folder.File("OEM_a.txt"));
}

}  // namespace
