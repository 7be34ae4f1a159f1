#include "platform/write_watch.h"

namespace platform {

// The source is opened sharing reads alone, so no program opens it to write
// while it is open.
OsError WatchForWriters(FileHandle /*file*/, WriteWatch* watch) {
  *watch = WriteWatch{};
  return kSuccess;
}

bool OpenedForWriting(const WriteWatch& /*watch*/) { return false; }

void StopWatching(WriteWatch& watch) { watch = WriteWatch{}; }

}  // namespace platform
