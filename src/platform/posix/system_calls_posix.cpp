/*
 * Wraps Linux file calls so that each returns an OsError and hands any result back through a
 * pointer, then gathers the wrappers in one constant table. Results that mean only success or
 * failure pass through Checked, byte counts through CountOf. Both read errno, so nothing that
 * could change it may come between the failing call and them.
 */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/os_error_posix.h"
#include "platform/posix/system_calls.h"

namespace platform {
namespace {

// A call that returns -1 and sets errno: kSuccess, or the code errno stands for.
OsError Checked(int result) { return result == 0 ? kSuccess : OsErrorFromErrno(errno); }

// Calls a signal interrupts are made again, as no caller wants EINTR.
template <typename Call>
auto Retried(Call call) {
  for (;;) {
    auto result = call();
    // A successful call leaves an old errno standing, so errno counts only when the result is
    // negative.
    if (result >= 0 || errno != EINTR) return result;
  }
}

// On failure *count keeps its old value, so the error must be looked at first. A count of 0 is a
// success, such as the end of a file.
OsError CountOf(ssize_t result, std::size_t* count) {
  if (result < 0) return OsErrorFromErrno(errno);
  *count = static_cast<std::size_t>(result);
  return kSuccess;
}

OsError OpenAt(int folder, const char* name, int flags, mode_t mode, int* fd) {
  *fd = Retried([&] { return openat(folder, name, flags | O_CLOEXEC, mode); });
  return *fd >= 0 ? kSuccess : OsErrorFromErrno(errno);
}

OsError MakeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  // F_SETFL replaces all the status flags, so the present ones are read first and only O_NONBLOCK
  // is masked out. A failed F_GETFL skips the second call, leaving its errno for Checked.
  return Checked(flags < 0 ? flags : fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
}

OsError Read(int fd, void* buffer, std::size_t size, std::size_t* count) {
  return CountOf(Retried([&] { return read(fd, buffer, size); }), count);
}

// A short write is a success: if 4096 of 10000 bytes are taken, *count is 4096 and the caller must
// write the rest.
OsError Write(int fd, const void* data, std::size_t size, std::size_t* count) {
  return CountOf(Retried([&] { return write(fd, data, size); }), count);
}

// The descriptor is gone even when close() fails, so it is never retried.
OsError Close(int fd) { return Checked(close(fd)); }

OsError Status(int fd, struct stat* status) { return Checked(fstat(fd, status)); }

// A link is described itself, not its target, which is how CheckReplaceable can see even a
// dangling one.
OsError StatusAt(int folder, const char* name, struct stat* status) {
  return Checked(fstatat(folder, name, status, AT_SYMLINK_NOFOLLOW));
}

// The count is in bytes of directory records, not entries; 0 means the folder is exhausted.
OsError List(int folder, void* buffer, std::size_t size, std::size_t* count) {
  return CountOf(Retried([&] { return getdents64(folder, buffer, size); }), count);
}

OsError MakeFolderAt(int folder, const char* name, mode_t mode) {
  return Checked(mkdirat(folder, name, mode));
}

OsError LinkAt(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  return Checked(linkat(from_folder, from, to_folder, to, flags));
}

OsError RenameAt(int folder, const char* from, const char* to) {
  return Checked(renameat(folder, from, folder, to));
}

OsError ExchangeAt(int folder, const char* one, const char* other) {
  return Checked(renameat2(folder, one, folder, other, RENAME_EXCHANGE));
}

OsError RemoveAt(int folder, const char* name) { return Checked(unlinkat(folder, name, 0)); }

OsError ChangeOwner(int fd, uid_t owner, gid_t group) { return Checked(fchown(fd, owner, group)); }

OsError ChangeMode(int fd, mode_t mode) { return Checked(fchmod(fd, mode)); }

OsError SetTimes(int fd, const struct timespec times[2]) { return Checked(futimens(fd, times)); }

// With size 0 nothing is written and *count is the room needed, which AttributeNames asks for
// first.
OsError ListAttributes(int fd, char* names, std::size_t size, std::size_t* count) {
  return CountOf(flistxattr(fd, names, size), count);
}

OsError GetAttribute(int fd, const char* name, void* value, std::size_t size, std::size_t* count) {
  return CountOf(fgetxattr(fd, name, value, size), count);
}

// Flags of 0 create the attribute or replace its value.
OsError SetAttribute(int fd, const char* name, const void* value, std::size_t size) {
  return Checked(fsetxattr(fd, name, value, size, 0));
}

OsError RemoveAttribute(int fd, const char* name) { return Checked(fremovexattr(fd, name)); }

}  // namespace

constinit const SystemCalls kSystemsCalls = {
    .open_at = OpenAt,
    .make_blocking = MakeBlocking,
    .read = Read,
    .write = Write,
    .close = Close,
    .close_quietly = Close,
    .status = Status,
    .status_at = StatusAt,
    .list = List,
    .make_folder_at = MakeFolderAt,
    .link_at = LinkAt,
    .rename_at = RenameAt,
    .exchange_at = ExchangeAt,
    .remove_at = RemoveAt,
    .change_owner = ChangeOwner,
    .change_mode = ChangeMode,
    .set_times = SetTimes,
    .list_attributes = ListAttributes,
    .get_attribute = GetAttribute,
    .set_attribute = SetAttribute,
    .remove_attribute = RemoveAttribute,
};

}  // namespace platform
