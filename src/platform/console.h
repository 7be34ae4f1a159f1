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

// Closes standard output once the program has written all it will, as a
// file system may fail a write only then (NFS, a quota); kSuccess where the
// program was given none.
OsError CloseStandardOutput();

// Called first in main: a standard stream the program was started without
// (">&-") gets a stand-in that fails every write to it, or read from it,
// with kErrorInvalidHandle, so that no file the program opens takes its
// place and the output meant for the stream cannot land in that file.
void StandInForClosedStandardStreams();

}  // namespace platform
