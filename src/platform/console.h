#pragma once

#include <string_view>

#include "platform/os_error.h"

namespace platform {

// Whether standard error is a terminal (a console on Windows) that someone
// watches, rather than a file or a pipe that keeps every byte for later.
bool StandardErrorIsTerminal();

// Writes `text`, bytes of the ANSI code page as file names are, to standard
// error. A Windows console shows its own (OEM) page, which would garble every
// letter outside ASCII, so there the text goes as the characters it stands
// for; anywhere else the bytes go as they are.
OsError WriteStandardError(std::string_view text);

}  // namespace platform
