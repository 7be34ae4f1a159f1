#pragma once

#include "platform/file.h"
#include "platform/win32/windows_api.h"

namespace platform {

// What the file service says of an open file, from what Windows says: its
// kind (a reparse point is a link, what is no disk file is no file), which
// file it is (its volume and index) and its size and time.
FileStatus FileStatusOf(const BY_HANDLE_FILE_INFORMATION& status, DWORD type);

// The same asked of `handle` now.
OsError StatusOfHandle(HANDLE handle, FileStatus* status);

}  // namespace platform
