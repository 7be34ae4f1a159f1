#pragma once

#include <cstddef>

namespace platform {

// The system's two 8-bit code pages: the console's (OEM) and the GUI's (ANSI).
struct CodePagePair {
  unsigned oem;
  unsigned ansi;
};

CodePagePair SystemCodePages();

// Translate `count` bytes in place, one byte out for each byte in.
void OemToAnsiInPlace(char* bytes, std::size_t count);
void AnsiToOemInPlace(char* bytes, std::size_t count);

}  // namespace platform
