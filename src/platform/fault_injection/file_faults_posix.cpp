// The counting calls in front of Linux's own.
#include <fcntl.h>
#include <signal.h>

#include "platform/fault_injection/file_faults.h"
#include "platform/posix/system_calls.h"

namespace platform::fault_injection {
namespace {

const SystemCalls& System() { return TheSystemsCalls(); }

// A failed open or create reaches no file; a failed read or write moves no
// byte; a failed close still gives up the descriptor, as the system's does.
OsError OpenAt(int folder, const char* name, int flags, mode_t mode, int* fd) {
  if ((flags & O_TMPFILE) == O_TMPFILE && UnnamedFilesRefused()) return kErrorNotSupported;
  const bool creates = (flags & (O_CREAT | O_TMPFILE)) != 0;
  if (OsError error = Count(creates ? FileOperation::kCreate : FileOperation::kOpen)) return error;
  const OsError error = System().open_at(folder, name, flags, mode, fd);
  CountOpened(error);
  return Returned(error);
}

OsError MakeBlocking(int fd) {
  if (OsError error = Count(FileOperation::kOpen)) return error;
  return Returned(System().make_blocking(fd));
}

OsError Read(int fd, void* buffer, std::size_t size, std::size_t* count) {
  if (OsError error = Count(FileOperation::kRead)) return error;
  return Returned(System().read(fd, buffer, size, count));
}

OsError Write(int fd, const void* data, std::size_t size, std::size_t* count) {
  if (OsError error = Count(FileOperation::kWrite)) return error;
  return Returned(System().write(fd, data, size, count));
}

OsError Close(int fd) {
  const OsError error = Count(FileOperation::kClose);
  const OsError system_error = System().close(fd);
  CountClosed();
  return Returned(error != kSuccess ? error : system_error);
}

OsError CloseFolder(int fd) {
  const OsError error = Count(FileOperation::kCloseQuietly);
  const OsError system_error = System().close_quietly(fd);
  CountClosed();
  return Returned(error != kSuccess ? error : system_error);
}

OsError Status(int fd, struct stat* status) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().status(fd, status));
}

OsError StatusAt(int folder, const char* name, struct stat* status) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().status_at(folder, name, status));
}

OsError List(int folder, void* buffer, std::size_t size, std::size_t* count) {
  if (OsError error = Count(FileOperation::kList)) return error;
  return Returned(System().list(folder, buffer, size, count));
}

OsError MakeFolderAt(int folder, const char* name, mode_t mode) {
  if (OsError error = Count(FileOperation::kMakeFolder)) return error;
  return Returned(System().make_folder_at(folder, name, mode));
}

OsError LinkAt(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  if (OsError error = Count(FileOperation::kPutInPlace)) return error;
  return Returned(System().link_at(from_folder, from, to_folder, to, flags));
}

OsError RenameAt(int folder, const char* from, const char* to) {
  if (OsError error = Count(FileOperation::kPutInPlace)) return error;
  return Returned(System().rename_at(folder, from, to));
}

OsError ExchangeAt(int folder, const char* one, const char* other) {
  if (OsError error = Count(FileOperation::kPutInPlace)) return error;
  return System().exchange_at(folder, one, other);
}

OsError RemoveAt(int folder, const char* name) {
  if (OsError error = Count(FileOperation::kRemove)) return error;
  return Returned(System().remove_at(folder, name));
}

OsError ChangeOwner(int fd, uid_t owner, gid_t group) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().change_owner(fd, owner, group));
}

OsError ChangeMode(int fd, mode_t mode) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().change_mode(fd, mode));
}

OsError SetTimes(int fd, const struct timespec times[2]) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().set_times(fd, times));
}

OsError ListAttributes(int fd, char* names, std::size_t size, std::size_t* count) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().list_attributes(fd, names, size, count));
}

OsError GetAttribute(int fd, const char* name, void* value, std::size_t size, std::size_t* count) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().get_attribute(fd, name, value, size, count));
}

OsError SetAttribute(int fd, const char* name, const void* value, std::size_t size) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().set_attribute(fd, name, value, size));
}

OsError RemoveAttribute(int fd, const char* name) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return System().remove_attribute(fd, name);
}

constexpr SystemCalls kCountingCalls = {
    OpenAt,       MakeBlocking, Read,           Write,        Close,    CloseFolder,
    Status,       StatusAt,     List,           MakeFolderAt, LinkAt,   RenameAt,
    ExchangeAt,   RemoveAt,     ChangeOwner,    ChangeMode,   SetTimes, ListAttributes,
    GetAttribute, SetAttribute, RemoveAttribute};

}  // namespace

void UseCountingCalls() { UseCalls(kCountingCalls); }

void Interrupt(int signal_number) { raise(signal_number); }

void AnnounceInterruptsTo(void* /*event*/) {}

}  // namespace platform::fault_injection
