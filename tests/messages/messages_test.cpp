// The texts the window and trelvane-convert both show: what a failure says,
// and the status line.
#include <gtest/gtest.h>

#include "messages/failure_messages.h"
#include "messages/status_messages.h"

namespace {

// Codes 2 to 5 have wording of their own, while the others, 0 included, show just their number.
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

// A known number gets its meaning in brackets and a full stop. 4242 has no meaning listed, so it
// stays bare and without the stop, and named messages also stay without one.
TEST(MessageWithMeaning, NumbersGetAPlainMeaningAndNamedMessagesStay) {
  const struct {
    platform::OsError code;
    const char* message;
  } kCases[] = {
      {2, "File not found"},
      {5, "File access denied"},
      {32, "I/O error 32 (another program is using the file)."},
      {109, "I/O error 109 (the pipe has been closed)."},
      {112, "I/O error 112 (the disk is full)."},
      {123, "I/O error 123 (the file name is not valid)."},
      {206, "I/O error 206 (the path, or a name in it, is too long)."},
      {4242, "I/O error 4242"},
  };
  for (const auto& c : kCases) EXPECT_EQ(MessageWithMeaning(c.code), c.message) << c.code;
}

// The last character decides: a stop is added when it sorts after '.', which is 0x2E. So '/'
// (0x2F), digits and '?' get one, while '-' (0x2D), '!' (0x21) and '.' itself do not. The byte
// 0xE9 must be compared as unsigned, because as a negative signed char it would sort before the
// stop.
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

// trelvane-convert's line for a failure: the meaning where the message is a
// bare number, and the error box's full stop.
TEST(FailureText, TheMeaningThenTheFullStopOnce) {
  // The text for 112 already ends in a full stop from its meaning and gets no second one, while
  // 4242 ends in a digit and gets its only one here.
  const struct {
    platform::OsError code;
    const char* text;
  } kCases[] = {
      {2, "File not found."},
      {5, "File access denied."},
      {112, "I/O error 112 (the disk is full)."},
      {4242, "I/O error 4242."},
  };
  for (const auto& c : kCases) EXPECT_EQ(FailureText(c.code), c.text) << c.code;
}

// Large numbers carry no thousands separator, and the word "file" stays the same whatever the
// count.
TEST(ConvertingStatus, PlainDecimalNumbers) {
  EXPECT_EQ(ConvertingStatus(2, 5), "Converting 2 file of 5");
  EXPECT_EQ(ConvertingStatus(1, 1), "Converting 1 file of 1");
  EXPECT_EQ(ConvertingStatus(1000, 12345), "Converting 1000 file of 12345");
}

// This form takes no total, so the line names only the file's own number.
TEST(ConvertingFileStatus, NumbersTheFileAlone) {
  EXPECT_EQ(ConvertingFileStatus(1), "Converting file 1");
  EXPECT_EQ(ConvertingFileStatus(12345), "Converting file 12345");
}

}  // namespace
