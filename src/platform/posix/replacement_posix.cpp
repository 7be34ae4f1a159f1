// Results replace what stands under their name instead of writing through it.
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/file.h"
#include "platform/posix/os_error_posix.h"
#include "platform/posix/share_registry.h"
#include "platform/posix/unfinished_files.h"
#include "platform/temporary_name.h"

namespace platform {
namespace {

// ERROR_FILE_EXISTS: every name tried was taken.
constexpr OsError kErrorFileExists = 80;
constexpr int kNameAttempts = 100;
constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What may stand under a result's name: nothing, a link or a plain file.
// A folder or a FIFO is refused as Windows refuses to open it as a file, and
// so is the user's own read-only file, as Windows will not replace a
// read-only file; a file of somebody else's is replaced whatever its mode.
OsError CheckReplaceable(const char* path) {
  struct stat status {};
  if (lstat(path, &status) != 0) return errno == ENOENT ? kSuccess : OsErrorFromErrno(errno, path);
  if (S_ISLNK(status.st_mode)) return kSuccess;
  if (!S_ISREG(status.st_mode)) return kErrorAccessDenied;
  if (status.st_uid == geteuid() && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
    return OsErrorFromErrno(errno, path);
  }
  return kSuccess;
}

// The source's permission bits; open() takes the umask off them.
mode_t ModeOf(FileHandle model) {
  struct stat status {};
  if (model == kNoFile || fstat(static_cast<int>(model), &status) != 0) return 0666;
  return status.st_mode & 0777;
}

// The interrupt signals wait while a file is created and remembered, so that
// the handler never deletes a file that turned out to be somebody else's.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : kInterruptSignals) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t saved_;
};

// O_EXCL and O_NOFOLLOW: a name someone has taken, even by a dangling link,
// is never opened, only passed over for the next.
int CreateUnderNewName(const char* path, mode_t mode, std::string* temporary_path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    *temporary_path = TemporaryPathFor(path, TemporaryNameRandom());
    InterruptsHeld held;
    int fd =
        open(temporary_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      RememberUnfinished(temporary_path->c_str());
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

void DeleteUnfinishedAndEnd(int signal_number) {
  DeleteUnfinished();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

std::uint64_t TemporaryNameRandom() {
  std::uint64_t random = 0;
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) == sizeof random) return random;
  static std::uint64_t counter = 0;
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return (static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(getpid()) << 40)) +
         0x9E3779B97F4A7C15u * ++counter;
}

OsError CreateReplacement(const char* path, FileHandle model, FileHandle* file,
                          std::string* temporary_path) {
  if (OsError error = CheckReplaceable(path); error != kSuccess) return error;
  int fd = CreateUnderNewName(path, ModeOf(model), temporary_path);
  if (fd < 0) {
    OsError error = errno == EEXIST ? kErrorFileExists : OsErrorFromErrno(errno, path);
    temporary_path->clear();
    return error;
  }
  struct stat status {};
  fstat(fd, &status);
  ClaimFileAccess(fd, {status.st_dev, status.st_ino}, FileAccess::kWrite);
  *file = fd;
  return kSuccess;
}

// rename() replaces the name itself: a link there is gone, its target and a
// hard-linked file's other names untouched.
OsError PutInPlace(FileHandle /*file*/, const std::string& temporary_path, const char* path) {
  if (rename(temporary_path.c_str(), path) != 0) return OsErrorFromErrno(errno, path);
  ForgetUnfinished(temporary_path.c_str());
  return kSuccess;
}

OsError CloseInPlace(FileHandle file, const std::string& temporary_path, const char* path) {
  if (OsError error = CloseFile(file); error != kSuccess) return error;
  return PutInPlace(file, temporary_path, path);
}

// fchmod after creating, as open() took the umask off the bits; the owner
// only where it differs, so that an ordinary user's own file needs no
// privilege.
OsError KeepOwnerAndPermissions(FileHandle file, FileHandle model) {
  struct stat wanted {
  }, made{};
  const int fd = static_cast<int>(file);
  if (fstat(static_cast<int>(model), &wanted) != 0 || fstat(fd, &made) != 0) {
    return OsErrorFromErrno(errno, {});
  }
  if ((wanted.st_uid != made.st_uid || wanted.st_gid != made.st_gid) &&
      fchown(fd, wanted.st_uid, wanted.st_gid) != 0) {
    return errno == EPERM ? kErrorOwnerNotKept : OsErrorFromErrno(errno, {});
  }
  return fchmod(fd, wanted.st_mode & 07777) == 0 ? kSuccess : OsErrorFromErrno(errno, {});
}

OsError KeepModificationTime(FileHandle file, FileHandle model) {
  struct stat wanted {};
  if (fstat(static_cast<int>(model), &wanted) != 0) return OsErrorFromErrno(errno, {});
  const timespec times[2] = {wanted.st_atim, wanted.st_mtim};
  return futimens(static_cast<int>(file), times) == 0 ? kSuccess : OsErrorFromErrno(errno, {});
}

// A signal the program was started to ignore (nohup) stays ignored.
void DeleteUnfinishedFilesOnInterrupt() {
  for (int signal_number : kInterruptSignals) {
    struct sigaction action {
    }, previous{};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    action.sa_handler = DeleteUnfinishedAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace platform
