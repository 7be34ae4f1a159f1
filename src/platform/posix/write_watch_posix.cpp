#include "platform/write_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/os_error_posix.h"

namespace platform {
namespace {

// A writer's open breaks the lease and waits for it to be given up, up to
// /proc/sys/fs/lease-break-time (45 s). Given up at once, in the signal
// that tells of the break, the writer goes on into the source, which the
// run then leaves alone. The signal carries the descriptor, which may have
// been closed and reused by then: only a lease that is being broken (which
// F_GETLEASE reports as F_UNLCK) is given up, so another file's stays.
void GiveUpBrokenLease(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const int saved_errno = errno;
  if (fcntl(info->si_fd, F_GETLEASE) == F_UNLCK) fcntl(info->si_fd, F_SETLEASE, F_UNLCK);
  errno = saved_errno;
}

// A real-time signal of its own, set up once. SA_RESTART, as the calls the
// signal lands in must not fail with EINTR. Where the real-time queue is
// full, Linux sends SIGIO instead, which would end the program: it is
// ignored, and the break is then found when the source is looked at last.
int LeaseBreakSignal() {
  static const int number = [] {
    const int chosen = SIGRTMIN + 3;
    struct sigaction action {};
    action.sa_sigaction = GiveUpBrokenLease;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(chosen, &action, nullptr);
    struct sigaction previous {};
    sigaction(SIGIO, nullptr, &previous);
    if (previous.sa_handler == SIG_DFL) signal(SIGIO, SIG_IGN);
    return chosen;
  }();
  return number;
}

// EACCES: another user's file; EINVAL: a file system without leases.
OsError TakeLease(int fd, bool* taken) {
  *taken = fcntl(fd, F_SETSIG, LeaseBreakSignal()) == 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
  if (*taken || errno != EAGAIN) return kSuccess;
  return kErrorSharingViolation;
}

}  // namespace

OsError WatchForWriters(FileHandle file, WriteWatch* watch) {
  *watch = WriteWatch{};
  const int fd = fcntl(static_cast<int>(file), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return OsErrorFromErrno(errno);
  bool taken = false;
  const OsError error = TakeLease(fd, &taken);
  if (taken) {
    watch->file = fd;
  } else {
    close(fd);
  }
  return error;
}

bool OpenedForWriting(const WriteWatch& watch) {
  return watch.file != kNoFile && fcntl(static_cast<int>(watch.file), F_GETLEASE) != F_RDLCK;
}

// Closing the last descriptor of the file's open description ends the lease.
void StopWatching(WriteWatch& watch) {
  if (watch.file != kNoFile) close(static_cast<int>(watch.file));
  watch = WriteWatch{};
}

}  // namespace platform
