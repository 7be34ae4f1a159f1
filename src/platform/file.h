#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os_error.h"

namespace platform {

// An open operating-system file; kNoFile when none is open.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens an existing file for reading. Others may read it meanwhile, not write it.
OsError OpenFileForReading(const char* path, FileHandle* file);

// Creates a file, or empties an existing one, for writing. Others may read it
// meanwhile, not write it. A file this program holds open for reading is
// refused with kErrorSharingViolation before anything is truncated.
OsError CreateFileForWriting(const char* path, FileHandle* file);

// Reads up to `size` bytes; *bytes_read is 0 at the end of the file.
OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read);

// Writes all `size` bytes or fails.
OsError WriteToFile(FileHandle file, const void* data, std::size_t size);

// The program's standard input and output, for a file named `-`: already
// open, read and written like files but never closed by the program. Bytes
// go through unchanged, without the C runtime's text mode in between. A
// reader that has gone away shows as a failed write, not as a killed program.
OsError OpenStandardInput(FileHandle* file);
OsError OpenStandardOutput(FileHandle* file);

// The size of an open disk file; false for a pipe, a console or anything else
// whose size is not known ahead of reading it.
bool KnownFileSize(FileHandle file, std::uint64_t* size);

// Releases the file; the handle is invalid afterwards, even on failure.
OsError CloseFile(FileHandle file);

// Deletes a closed file.
OsError RemoveFile(const char* path);

}  // namespace platform
