#include "platform/file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/file_status.h"
#include "platform/posix/os_error_posix.h"
#include "platform/posix/system_calls.h"

namespace platform {
namespace {

OsError FailAndClose(int fd, OsError error) {
  Calls().close(fd);
  return error;
}

// Past the file size limit (ulimit -f), Linux sends SIGXFSZ, which would end
// the program in the middle of a write with no message. Ignored, the write
// fails with EFBIG instead: that file's failure, told and cleaned up as any.
bool IgnoreFileSizeSignal() {
  signal(SIGXFSZ, SIG_IGN);
  return true;
}

EntryKind KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return EntryKind::kLink;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  if (S_ISREG(mode)) return EntryKind::kFile;
  return EntryKind::kOther;
}

}  // namespace

FileStatus FileStatusOf(const struct stat& status) {
  return {KindOf(status.st_mode),
          {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
          static_cast<std::uint32_t>(status.st_uid),
          static_cast<std::uint32_t>(status.st_gid),
          static_cast<std::uint32_t>(status.st_mode & 07777)};
}

// Opened without waiting, so that a FIFO cannot hold the open for ever; what
// is no disk file then waits in its reads as usual. Windows refuses to open
// a folder as a file. A run never writes into a file it reads, as results
// replace names, so Windows' sharing rule needs no counterpart here.
OsError OpenFileForReading(const char* path, FileHandle* file) {
  int fd = -1;
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
  if (OsError error = Calls().open_at(AT_FDCWD, path, flags, 0, &fd)) {
    return ErrorOnPath(error, path);
  }
  struct stat status {};
  if (OsError error = Calls().status(fd, &status)) return FailAndClose(fd, error);
  if (S_ISDIR(status.st_mode)) return FailAndClose(fd, kErrorAccessDenied);
  if (!S_ISREG(status.st_mode)) {
    if (OsError error = Calls().make_blocking(fd)) return FailAndClose(fd, error);
  }
  *file = fd;
  return kSuccess;
}

OsError StatusOfFile(FileHandle file, FileStatus* status) {
  struct stat system_status {};
  if (OsError error = Calls().status(static_cast<int>(file), &system_status)) return error;
  *status = FileStatusOf(system_status);
  return kSuccess;
}

OsError PathOfFile(FileHandle file, std::string* path) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  std::string target(4096, '\0');
  const ssize_t length = readlink(self.c_str(), target.data(), target.size());
  if (length < 0) return OsErrorFromErrno(errno);
  if (static_cast<std::size_t>(length) == target.size()) return kErrorFilenameTooLong;
  target.resize(static_cast<std::size_t>(length));
  *path = std::move(target);
  return kSuccess;
}

OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read) {
  return Calls().read(static_cast<int>(file), buffer, size, bytes_read);
}

// Linux may write fewer bytes than asked; the rest goes in further calls.
OsError WriteToFile(FileHandle file, const void* data, std::size_t size) {
  static const bool file_size_signal_ignored = IgnoreFileSizeSignal();
  (void)file_size_signal_ignored;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    std::size_t count = 0;
    if (OsError error = Calls().write(static_cast<int>(file), bytes, size, &count)) return error;
    bytes += count;
    size -= count;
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
  signal(SIGPIPE, SIG_IGN);
  *file = STDOUT_FILENO;
  return kSuccess;
}

bool KnownFileSize(FileHandle file, std::uint64_t* size) {
  FileStatus status;
  if (StatusOfFile(file, &status) != kSuccess || status.kind != EntryKind::kFile) return false;
  *size = status.size;
  return true;
}

// close() may report a write that failed late (NFS, quotas); the descriptor is
// gone either way, so it is never retried.
OsError CloseFile(FileHandle file) { return Calls().close(static_cast<int>(file)); }

OsError RemoveFile(const char* path) {
  return ErrorOnPath(Calls().remove_at(AT_FDCWD, path), path);
}

}  // namespace platform
