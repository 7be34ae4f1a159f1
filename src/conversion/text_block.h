#pragma once

#include <cstddef>

// Text files are read in blocks at file offsets that are multiples of this;
// a Ctrl+Z as the first byte of a block ends the input.
inline constexpr std::size_t kTextBlockSize = 128;

// At the start of a line, or at a block start, it ends the input.
inline constexpr char kCtrlZ = '\x1A';
