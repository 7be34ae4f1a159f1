// The texts users read when a file operation fails.
#include <gtest/gtest.h>

#include "conversion/error_text.h"
#include "conversion/in_out_error.h"

namespace {

TEST(IoErrorMessage, NamesTheCommonFailuresAndNumbersTheRest) {
  const struct {
    platform::OsError code;
    const char* message;
  } kCases[] = {
      {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
      {5, "File access denied"}, {32, "I/O error 32"},    {112, "I/O error 112"},
      {105, "I/O error 105"},    {0, "I/O error 0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(IoErrorMessage(c.code), c.message) << c.code;
}

TEST(EInOutError, CarriesCodeAndMessage) {
  EInOutError failure(5);
  EXPECT_EQ(failure.ErrorCode(), 5u);
  EXPECT_STREQ(failure.what(), "File access denied");
}

TEST(CheckIo, RaisesOnlyOnFailure) {
  EXPECT_NO_THROW(CheckIo(platform::kSuccess));
  EXPECT_THROW(CheckIo(platform::kErrorDiskFull), EInOutError);
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersSortingAfterIt) {
  const struct {
    const char* message;
    const char* text;
  } kCases[] = {
      {"", ""},
      {"File not found", "File not found."},
      {"I/O error 32", "I/O error 32."},
      {"Done.", "Done."},
      {"Really?", "Really?."},
      {"Stop!", "Stop!"},
      {"a-", "a-"},
      {"a/", "a/."},
      {"caf\xE9", "caf\xE9."},
  };
  for (const auto& c : kCases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

}  // namespace
