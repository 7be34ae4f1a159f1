#pragma once

#include <string_view>

#include "platform/os_error.h"

namespace platform {

// The Windows error code for a failed POSIX call that set `errno_value`. A
// name that is not there is kErrorFileNotFound; see MissingEntryError.
OsError OsErrorFromErrno(int errno_value);

// Windows tells a missing file (2) from a missing folder on its way (3): what
// a failed open of `path` is, when the system said only that it is not there.
OsError MissingEntryError(std::string_view path);

// `error` from a call on `path`, with a missing entry told apart as Windows does.
OsError ErrorOnPath(OsError error, std::string_view path);

}  // namespace platform
