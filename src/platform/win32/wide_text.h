#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows names files and shows text in UTF-16; the program's own strings
// hold them in UTF-8, on Windows as on Linux. These are the one place that
// converts between the two, at the boundary with the system.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

// `path` as the file calls take it: a path too long for them (259 UTF-16
// units or more) in its full \\?\ form, which has no such limit.
std::wstring WidePath(std::string_view path);

}  // namespace platform
