#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows names files and shows text in UTF-16; the program's own strings
// hold them in UTF-8, on Windows as on Linux. These are the one place that
// converts between the two, at the boundary with the system.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

// `path` in full, a relative one taken from the current folder, "." and ".."
// left out, '/' made '\'; its last name as it is, even where Windows would
// read a device ("aux.txt", "nul") or drop the dots it ends in ("dot.").
std::wstring FullWidePath(const std::wstring& path);

// `path` as the file calls take it: full, as above, in the \\?\ form, which
// has no length limit and takes every name as it is.
std::wstring WidePath(std::string_view path);

}  // namespace platform
