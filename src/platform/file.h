#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os_error.h"

namespace platform {

// An open operating-system file; kNoFile when none is open.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens an existing file for reading. Others may read it meanwhile, not write it.
OsError OpenFileForReading(const char* path, FileHandle* file);

// Creates a new, empty file for writing that is to replace whatever stands
// under `path`, without ever writing through it: whatever a folder's other
// users may have put there (a link to another file, a file with other names,
// a file of their own) is replaced, never opened. The file is made under a
// name of its own in the same folder, `*temporary_path`, that no file had,
// and takes `path` only with PutInPlace; until then a killed program leaves
// no file on Windows, and on Linux the interrupt signals delete it (see
// DeleteUnfinishedFilesOnInterrupt). Others may read it meanwhile, not write
// it. It gets the permission bits of the open file `model` (less the umask),
// or the usual ones without a model; Windows gives it the folder's. Where
// `path` is a folder, a FIFO, a device, or a file the user may not write,
// it fails as opening `path` itself would, and nothing is created.
OsError CreateReplacement(const char* path, FileHandle model, FileHandle* file,
                          std::string* temporary_path);

// Gives the open replacement `file`, made by CreateReplacement at
// `temporary_path`, the name `path`, replacing what stood there. The file
// stays open. On failure it keeps its temporary name; delete it with
// RemoveFile once it is closed.
OsError PutInPlace(FileHandle file, const std::string& temporary_path, const char* path);

// The same for a replacement that is complete, closing it too: the handle is
// invalid afterwards, even on failure. A write that the system reports only
// at the close (Linux on a network disk) fails it before the file has taken
// its name.
OsError CloseInPlace(FileHandle file, const std::string& temporary_path, const char* path);

// Gives the new `file` the owner, group and permission bits of the open file
// `model` exactly, as a file converted in place keeps them. Where they
// cannot be kept (another user's file, and the user not root), fails with
// kErrorOwnerNotKept. Windows gives a new file its folder's permissions and
// its creator as owner; nothing is done there.
OsError KeepOwnerAndPermissions(FileHandle file, FileHandle model);

// Gives the open `file` the modification time of the open file `model`;
// written to afterwards, it would change again.
OsError KeepModificationTime(FileHandle file, FileHandle model);

// From now on SIGINT, SIGTERM and SIGHUP first delete the replacements not
// yet put in place, then end the program as they would have. On Windows
// nothing needs doing: an unfinished replacement vanishes with the program.
void DeleteUnfinishedFilesOnInterrupt();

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
