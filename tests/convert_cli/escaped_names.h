#pragma once

#include <gtest/gtest.h>

#include <string>

// Names and values that would steer a terminal, or look like a line of the
// program's own, and how each must show among the program's lines.
struct EscapedName {
  const char* what;
  std::string raw;
  std::string shown;
  // Bytes that must not reach the terminal as they are.
  std::string control;
  // Whether Windows too can name a file so: valid UTF-8 without C0 controls.
  bool windows_name = false;
};

inline const EscapedName kEscapedNames[] = {
    {"ESC", "clear\x1B[2J", "clear\\x1B[2J", "\x1B"},
    {"a newline and a fake line", "a\nConverting 9 file of 9", "a\\x0AConverting 9 file of 9",
     "\nConverting 9"},
    {"raw CSI", "csi\x9B[2J", "csi\\x9B[2J", "\x9B"},
    {"CSI in UTF-8", "csi\xC2\x9B[2J", "csi\\xC2\\x9B[2J", "\xC2\x9B", true},
    {"DEL", "del\x7F", "del\\x7F", "\x7F", true},
    // Invalid UTF-8 stays as it is, but for a byte an 8-bit terminal reads as
    // a C1 control; the valid U+201B around the same byte is kept.
    {"invalid UTF-8", "bad\xFF\xE2\x9D\xE9", "bad\xFF\xE2\\x9D\xE9", "\x9D"},
    {"C1 byte inside a character", "quote\xE2\x80\x9B", "quote\xE2\x80\x9B", "", true},
};

// `text`, a stream's whole output, shows `name` escaped and none of its
// controls.
inline void ExpectShownEscaped(const std::string& text, const EscapedName& name,
                               const std::string& around) {
  EXPECT_NE(text.find(name.shown + around), std::string::npos)
      << name.what << ": " << testing::PrintToString(text);
  if (!name.control.empty()) {
    EXPECT_EQ(text.find(name.control), std::string::npos)
        << name.what << ": " << testing::PrintToString(text);
  }
}
