#pragma once

#include <string_view>

#include "platform/os_error.h"

namespace platform {

// The Windows error code for a failed POSIX call on `path` that set `errno_value`.
OsError OsErrorFromErrno(int errno_value, std::string_view path);

}  // namespace platform
