#pragma once

#include "platform/file.h"
#include "platform/os_error.h"

namespace platform {

// A watch on a source while its result is made to replace it: a program that
// opens the source to write meanwhile would write into the file the result
// replaces, and its work would be lost with it. On Linux it is a read lease,
// held on a descriptor of its own so that it outlasts the reader's until the
// result has taken the name; a writer's open breaks it, and the watch lets
// the writer go on at once, into the source, which then stays.
struct WriteWatch {
  FileHandle file = kNoFile;
};

// Starts watching the open `file`. Where the system gives no watch (another
// user's file and the user not root, a file system without leases, and on
// Windows, where the source's sharing rule keeps writers out while it is
// open) there is none, and only the checks of its size and date guard it.
// Fails with kErrorSharingViolation where a program has it open for writing
// already, as Windows fails to open such a file for a run.
OsError WatchForWriters(FileHandle file, WriteWatch* watch);

// Whether a program has opened the watched file for writing since the watch
// began, or the system gave the watch up. Never, without a watch.
bool OpenedForWriting(const WriteWatch& watch);

// Ends the watch; a writer waiting for it goes on.
void StopWatching(WriteWatch& watch);

}  // namespace platform
