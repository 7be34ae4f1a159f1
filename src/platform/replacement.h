#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/folder.h"
#include "platform/os_error.h"
#include "platform/write_watch.h"

namespace platform {

// A new file written to replace whatever stands under a name in a folder,
// never writing through it: whatever the folder's other users may have put
// there (a link to another file, a file with other names, a file of their
// own) is replaced, never opened. Until it takes its name it stands under a
// temporary name of its own in the same folder, or under none at all where
// the system allows (Linux's O_TMPFILE), so that a killed program leaves
// nothing; the interrupt signals delete a named one (see
// DeleteUnfinishedFilesOnInterrupt), and on Windows it goes with its handle.
struct Replacement {
  FileHandle file = kNoFile;
  FolderHandle folder = kNoFolder;
  // Made from a path: the folder was opened for it and closes with it.
  bool owns_folder = false;
  // The name it is to take, and the one it stands under until then: empty
  // while it has none, and once it has taken its name.
  std::string name;
  std::string temporary_name;
  bool named = false;
  // Written whole (FinishReplacement).
  bool finished = false;
  // The system's record of it while it waits for its name, if any.
  void* unfinished = nullptr;
};

// Creates a new, empty replacement for `name` in `folder`, open for writing;
// others may read it meanwhile, not write it. It gets the permission bits of
// the open file `model` (less the umask), or the usual ones without a model;
// Windows gives it the folder's. Where `name` is a folder, a FIFO, a device,
// or a file the user may not write, it fails as opening `name` itself would,
// and nothing is made.
OsError CreateReplacementIn(FolderHandle folder, std::string_view name, FileHandle model,
                            Replacement* replacement);

// The same for the file at `path`, reached through the links on its way.
OsError CreateReplacement(const char* path, FileHandle model, Replacement* replacement);

// Written whole: what the system reports only at a close (Linux on a network
// disk) is reported before the file has taken its name. On Linux a file
// under a temporary name is closed here; one of no name stays open, and is
// named and closed in PutInPlace, just before it takes its name, so that a
// run killed outright leaves it under a temporary name for as short a time
// as can be. Windows keeps it open, as only its handle may rename a file
// that goes with its handle.
OsError FinishReplacement(Replacement& replacement);

// Gives the replacement its name, replacing what stood there; an open one
// stays open. On failure it keeps its temporary name, for DiscardReplacement.
OsError PutInPlace(Replacement& replacement);

// The same for a replacement of the watched source that stands under its
// name (see write_watch.h). A program that opens the source to write as the
// replacement takes its name would write into the file replaced: on Linux
// the two swap names, and should the watch then show such an open, they
// swap back, the source keeps its name and `*source_kept` says so; the
// replacement then stands under its temporary name, for DiscardReplacement.
// Without a watch, or where the file system cannot swap names, it is
// PutInPlace.
OsError PutInPlaceOfSource(Replacement& replacement, const WriteWatch& watch, bool* source_kept);

// Closes what is still open of a replacement that has taken its name.
OsError CloseReplacement(Replacement& replacement);

// Gives up a replacement at any point before it took its name: closed
// without more, and deleted. Failures are ignored: the one that stopped the
// work is the one to report.
void DiscardReplacement(Replacement& replacement);

// Gives the new `file` the owner and group of a file whose status is
// `model` (as it was opened), as a file converted in place keeps them. Where
// they cannot be kept (another user's file, and the user not root), fails
// with kErrorOwnerNotKept. Windows gives a new file its folder's permissions
// and its creator as owner; nothing is done there.
OsError KeepOwner(FileHandle file, const FileStatus& model);

// Gives the new `file` the permission bits of `model` exactly, set-user-ID
// and set-group-ID included, the umask and the folder's default access list
// notwithstanding. Called after the last write, as Linux clears those two
// bits when a user who is not root writes to a file; where the system will
// not set them, fails with kErrorOwnerNotKept. Nothing is done on Windows.
OsError KeepPermissions(FileHandle file, const FileStatus& model);

// Gives the new `file` what else `model` carries: on Linux its access list
// (none where `model` has none, whatever the folder's default one gave the
// new file) and extended attributes, on Windows its attributes and alternate
// streams.
// What must be kept and cannot fails with kErrorAttributesNotKept; what the
// system keeps for itself and refuses to the user (Linux's security.* and
// trusted.* attributes) is left out and named in `*not_kept`.
OsError KeepAttributes(FileHandle file, FileHandle model, std::vector<std::string>* not_kept);

// Gives the open `file` the modification time of the open file `model`;
// written to afterwards, it would change again.
OsError KeepModificationTime(FileHandle file, FileHandle model);

// From now on SIGINT, SIGTERM and SIGHUP first delete the replacements not
// yet put in place, then end the program as they would have. On Windows
// nothing needs doing: an unfinished replacement vanishes with the program.
void DeleteUnfinishedFilesOnInterrupt();

}  // namespace platform
