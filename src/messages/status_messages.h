#pragma once

#include <string>

// The status line's wording, the window's and trelvane-convert's.

// While file `number` (counted from 1) of `count` is converted.
std::string ConvertingStatus(int number, int count);

// While file `number` is converted of a run that does not know ahead how
// many there are (trelvane-convert walking folders).
std::string ConvertingFileStatus(int number);

// Once every file has been converted.
inline constexpr const char* kWorkCompleteStatus = "Work complete";
