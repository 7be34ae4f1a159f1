#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os_error.h"

namespace platform {

// An open operating-system file; kNoFile when none is open.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// What a name in a folder is, its own kind and never what it leads to: a
// symbolic link (on Windows any reparse point, a junction too) is a link.
enum class EntryKind { kFile, kFolder, kLink, kOther };

// Which file a name or handle reaches: two are the same file when these are.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What the system says of an open file, or of a name in a folder.
struct FileStatus {
  EntryKind kind = EntryKind::kOther;
  FileIdentity identity;
  std::uint64_t size = 0;
  // In the system's own units; equal when the file was not written in between.
  std::int64_t modified = 0;
  // Its owner, group and permission bits (set-user-ID and the like too), so
  // that a result made for it need not ask again; 0 on Windows, which keeps
  // none of them.
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;
};

// Opens an existing file for reading, following the links in `path`. Others
// may read it meanwhile, not write it.
OsError OpenFileForReading(const char* path, FileHandle* file);

// What the open `file` is now.
OsError StatusOfFile(FileHandle file, FileStatus* status);

// The path under which the open `file` is found now, its links resolved:
// where a file reached through a link lies.
OsError PathOfFile(FileHandle file, std::string* path);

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
