#pragma once

#include <string>
#include <string_view>

#include "platform/os_error.h"

namespace platform {

// Windows names files in UTF-16; the program's own strings hold them in the
// encoding this converts from and to, the one place that knows it.
std::wstring WideName(std::string_view name);
std::string NarrowName(std::wstring_view name);

}  // namespace platform
