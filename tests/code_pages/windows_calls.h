#pragma once

#include <string>
#include <string_view>

// Windows' own conversions with flags 0, as the recoder is to match them.
std::u16string WindowsToUtf16(unsigned page, std::string_view text);    // MultiByteToWideChar
std::string WindowsFromUtf16(unsigned page, std::u16string_view text);  // WideCharToMultiByte

// MultiByteToWideChar(from) and then WideCharToMultiByte(to).
std::string WindowsRecode(unsigned from_page, unsigned to_page, std::string_view text);
