#include "platform/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/os_error_posix.h"
#include "platform/posix/share_registry.h"
#include "platform/posix/unfinished_files.h"

namespace platform {
namespace {

OsError FailAndClose(int fd, OsError error) {
  close(fd);
  return error;
}

// Opened without waiting, so that a FIFO cannot hold the open for ever; the
// reads and writes that follow wait as for any file.
OsError OpenWithoutWaiting(const char* path, int flags, int* fd_out) {
  int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return OsErrorFromErrno(errno, path);
  int status_flags = fcntl(fd, F_GETFL);
  if (status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    return FailAndClose(fd, OsErrorFromErrno(errno, path));
  }
  *fd_out = fd;
  return kSuccess;
}

}  // namespace

// The read is claimed in the share registry, so that a file this program
// writes cannot be opened for reading meanwhile, as on Windows.
OsError OpenFileForReading(const char* path, FileHandle* file) {
  int fd = -1;
  if (OsError error = OpenWithoutWaiting(path, O_RDONLY, &fd); error != kSuccess) return error;
  struct stat status {};
  if (fstat(fd, &status) != 0) return FailAndClose(fd, OsErrorFromErrno(errno, path));
  // Windows refuses to open a folder as a file.
  if (S_ISDIR(status.st_mode)) return FailAndClose(fd, kErrorAccessDenied);
  if (!ClaimFileAccess(fd, {status.st_dev, status.st_ino}, FileAccess::kRead)) {
    return FailAndClose(fd, kErrorSharingViolation);
  }
  *file = fd;
  return kSuccess;
}

OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read) {
  ssize_t count;
  do {
    count = read(static_cast<int>(file), buffer, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) return OsErrorFromErrno(errno, {});
  *bytes_read = static_cast<std::size_t>(count);
  return kSuccess;
}

// Linux may write fewer bytes than asked; the rest goes in further calls.
OsError WriteToFile(FileHandle file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t count = write(static_cast<int>(file), bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return OsErrorFromErrno(errno, {});
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return kSuccess;
}

OsError OpenStandardInput(FileHandle* file) {
  *file = STDIN_FILENO;
  return kSuccess;
}

// Without SIGPIPE ignored, a pipe whose reader has gone would end the
// program silently in the middle of a write, with no message and no exit 1.
OsError OpenStandardOutput(FileHandle* file) {
  if (signal(SIGPIPE, SIG_IGN) == SIG_ERR) return OsErrorFromErrno(errno, {});
  *file = STDOUT_FILENO;
  return kSuccess;
}

bool KnownFileSize(FileHandle file, std::uint64_t* size) {
  struct stat status {};
  if (fstat(static_cast<int>(file), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  *size = static_cast<std::uint64_t>(status.st_size);
  return true;
}

// close() may report a write that failed late (NFS, quotas); the descriptor is
// gone either way, so it is never retried.
OsError CloseFile(FileHandle file) {
  int fd = static_cast<int>(file);
  ReleaseFileAccess(fd);
  return close(fd) == 0 ? kSuccess : OsErrorFromErrno(errno, {});
}

// A replacement that is deleted no longer needs deleting on an interrupt.
OsError RemoveFile(const char* path) {
  ForgetUnfinished(path);
  return unlink(path) == 0 ? kSuccess : OsErrorFromErrno(errno, path);
}

}  // namespace platform
