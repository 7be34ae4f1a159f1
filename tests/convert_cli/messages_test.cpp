// What trelvane-convert's failure lines say beyond the window's messages.
#include <gtest/gtest.h>

#include <string>

#include "convert_cli/error_meaning.h"
#include "convert_cli/printable_name.h"

namespace {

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

TEST(PrintableName, ControlCharactersAreEscapedAndTheRestKept) {
  const struct {
    std::string name;
    std::string shown;
  } kCases[] = {
      {"notes.txt", "notes.txt"},
      {"caf\xC3\xA9 \xE9.txt", "caf\xC3\xA9 \xE9.txt"},
      {"a\nb", "a\\x0Ab"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"tab\tcr\rdel\x7F", "tab\\x09cr\\x0Ddel\\x7F"},
      // C1 controls: U+0080 to U+009F in UTF-8, and their bytes outside it.
      {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9B\\xC2\\x9F\xC2\xA0"},
      {"\x80\x9B"
       "2J\x9F\xA0",
       "\\x80\\x9B"
       "2J\\x9F\xA0"},
      // A lone lead byte takes no control with it, nor does an overlong one.
      {"\xC2\x1B\xC1\x9B", "\xC2\\x1B\xC1\\x9B"},
      // Continuation bytes inside a valid character are no controls.
      {"\xE2\x80\x9B\xD0\x9F", "\xE2\x80\x9B\xD0\x9F"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PrintableName(c.name), c.shown);
}

}  // namespace
