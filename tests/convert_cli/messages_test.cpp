// The names in trelvane-convert's lines, shown without their controls.
#include <gtest/gtest.h>

#include <string>

#include "convert_cli/printable_name.h"

namespace {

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
