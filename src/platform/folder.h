#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/os_error.h"

namespace platform {

// An open folder, through which the names in it are reached: whoever renames
// or replaces the folder's path meanwhile cannot send a handle elsewhere.
using FolderHandle = std::intptr_t;
inline constexpr FolderHandle kNoFolder = -1;

// Opens the folder at `path`, following the links in it: the user named it.
OsError OpenFolder(const char* path, FolderHandle* folder);

// Opens the folder at `path` as OpenFolder does, but never through a link at
// its end: that fails with kErrorStoppedOnSymlink. A folder the user named is
// looked at before the run opens it, and may be swapped for a link meanwhile.
OsError OpenNamedFolder(const char* path, FolderHandle* folder);

// Opens the folder at `path` as OpenFolder does, first making it where it is
// missing, and the folders on its way, each in the open folder above it and
// under its name as typed (on Windows "nul" or "dot." too).
OsError OpenMadeFolder(std::string_view path, FolderHandle* folder);

// Opens the folder `name` in `parent`, never through a link: a link there
// fails with kErrorStoppedOnSymlink, anything but a folder with
// kErrorNotAFolder.
OsError OpenFolderIn(FolderHandle parent, std::string_view name, FolderHandle* folder);

// Makes the folder `name` in `parent`, with no wider permissions than the
// folder `model` has, where one is given; one that is there already is no
// failure.
OsError MakeFolderIn(FolderHandle parent, std::string_view name, FolderHandle model = kNoFolder);

// The same, with no wider permissions than `permissions`, those of the folder
// it copies as its FileStatus gives them. `made`, where given, says whether
// this call made it, so that only a folder of the caller's own is ever
// removed again.
OsError MakeFolderLikeIn(FolderHandle parent, std::string_view name, std::uint32_t permissions,
                         bool* made = nullptr);

// The folder that `folder` is in now, whatever it was reached through: the
// caller checks that it is the one it came from.
OsError OpenParentFolder(FolderHandle folder, FolderHandle* parent);

// Closing a folder loses nothing; it never fails.
OsError CloseFolder(FolderHandle folder);

// What the open `folder` is.
OsError StatusOfFolder(FolderHandle folder, FileStatus* status);

struct FolderEntry {
  std::string name;
  EntryKind kind;
  FileIdentity identity;
};

// The entries of `folder`, "." and ".." left out, in no order. An entry that
// goes while it is listed is left out, not a failure.
OsError ListFolder(FolderHandle folder, std::vector<FolderEntry>* entries);

// Deletes the file `name` in `folder`, a link itself and not what it leads to.
OsError RemoveFileIn(FolderHandle folder, std::string_view name);

// Deletes the folder `name` in `folder` if it is empty; one that holds
// anything, or is a link, stays and fails.
OsError RemoveEmptyFolderIn(FolderHandle folder, std::string_view name);

// What `name` in `folder` is now, itself and not what a link leads to.
OsError StatusIn(FolderHandle folder, std::string_view name, FileStatus* status);

// Whether a link's target is opened where the link stands.
enum class LinkRule { kRefuse, kFollow };

// Opens `name` in `folder` for reading, as OpenFileForReading does, and says
// what it opened. With kRefuse a link fails with kErrorStoppedOnSymlink. The
// open never waits, so that a FIFO swapped in cannot hold the run; what it
// opened is for the caller to judge by `status` before reading.
OsError OpenFileIn(FolderHandle folder, std::string_view name, LinkRule links, FileHandle* file,
                   FileStatus* status);

// Whether the link `name` in `folder` may be followed to `target`, opened
// through it: only where the link's owner owns the target too, or is the
// administrator, so that nobody's link leads the program to someone else's
// file.
bool LinkMayBeFollowed(FolderHandle folder, std::string_view name, FileHandle target);

// What `path` itself is; kErrorFileNotFound and the like when it is not there.
OsError KindOfPath(const char* path, EntryKind* kind);

// `name` inside `folder`, with the system's folder separator between.
std::string PathInFolder(std::string_view folder, std::string_view name);

}  // namespace platform
