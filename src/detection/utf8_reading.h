#pragma once

#include <cstddef>
#include <string_view>

// Whether bytes are UTF-8: sequences of two to four bytes by UTF-8's rules,
// which text in any other encoding meets by chance only for a few bytes.
struct Utf8Reading {
  bool is_utf8 = false;
  std::size_t sequences = 0;  // characters of two to four bytes
  std::size_t odd = 0;        // bytes above 0x7F that are no part of one
};

// A last sequence cut short counts for nothing, as the bytes may end
// anywhere. A few odd bytes among many sequences (a damaged file, or one
// joined from two) still make UTF-8, if less surely.
Utf8Reading ReadAsUtf8(std::string_view bytes);
