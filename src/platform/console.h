#pragma once

#include <string_view>

#include "platform/os_error.h"

namespace platform {

// Whether standard error is a terminal (a console on Windows) that someone
// watches, rather than a file or a pipe that keeps every byte for later.
bool StandardErrorIsTerminal();

// Writes `text`, in UTF-8 as the program's strings are, to standard error or
// standard output. A Windows console shows its own (OEM) page, which would
// garble every letter outside ASCII, so there the text goes as the
// characters it stands for; anywhere else the bytes go as they are.
OsError WriteStandardError(std::string_view text);
OsError WriteStandardOutput(std::string_view text);

}  // namespace platform
