#include "platform/leftover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <time.h>
#include <string>

#include "platform/posix/system_calls.h"

namespace platform {
namespace {

// The status change time, which no user can set back: a file being written,
// named, or given its times (--keep-date) has it changed each time.
Leftover Judge(const struct stat& status, std::int64_t quiet_seconds) {
  static const uid_t user = geteuid();
  if (!S_ISREG(status.st_mode) || status.st_uid != user || status.st_nlink != 1) {
    return Leftover::kNotOwn;
  }
  // time() reads the coarse clock, which may still be in the second before
  // a status changed just now: the fine one is never behind it.
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t quiet = now.tv_sec - status.st_ctim.tv_sec;
  return quiet >= quiet_seconds ? Leftover::kRemoved : Leftover::kRecent;
}

}  // namespace

OsError RemoveLeftover(FolderHandle folder, std::string_view name, std::int64_t quiet_seconds,
                       Leftover* outcome) {
  const int fd = static_cast<int>(folder);
  const std::string file(name);
  struct stat status {};
  if (OsError error = Calls().status_at(fd, file.c_str(), &status)) return error;
  *outcome = Judge(status, quiet_seconds);
  if (*outcome != Leftover::kRemoved) return kSuccess;
  return Calls().remove_at(fd, file.c_str());
}

}  // namespace platform
