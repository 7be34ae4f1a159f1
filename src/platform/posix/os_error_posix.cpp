/*
 * Turns errno values into Windows error codes by a table, and then refines the code for a missing
 * entry with the path at hand. Calls that have a path pass their error through ErrorOnPath; those
 * that have only an errno value stop at OsErrorFromErrno.
 */
#include "platform/posix/os_error_posix.h"

#include <cerrno>

#include "platform/path.h"

namespace platform {
namespace {

struct ErrnoMapping {
  int errno_value;
  OsError os_error;
};

// errno values and the Windows codes Windows (and Wine) report for the same
// situation.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EROFS, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EXDEV, kErrorNotSameDevice},
    {EIO, kErrorIoDevice},
    {ETXTBSY, kErrorSharingViolation},
    {EBUSY, kErrorSharingViolation},
    {EEXIST, kErrorFileExists},
    {EINVAL, kErrorInvalidParameter},
    {EPIPE, kErrorBrokenPipe},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EFBIG, kErrorFileTooLarge},
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {ELOOP, kErrorTooManyLinks},
    {ENXIO, kErrorNotReady},
    {ENODEV, kErrorNotReady},
    {EOPNOTSUPP, kErrorNotSupported},
    {ERANGE, kErrorInsufficientBuffer},
    {ENODATA, kErrorNotFound},
};

}  // namespace

OsError OsErrorFromErrno(int errno_value) {
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.errno_value == errno_value) return mapping.os_error;
  }
  // An errno value without a row in the table ends up here.
  return kErrorGeneralFailure;
}

OsError MissingEntryError(std::string_view path) {
  if (path.empty()) return kErrorPathNotFound;
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return kErrorFileNotFound;
  // The part before the last slash is asked about: for "a/b/c" that is "a/b". For "/c" the slash
  // itself is kept, since the part before it is empty and would not name the root.
  return IsFolder(path.substr(0, slash == 0 ? 1 : slash)) ? kErrorFileNotFound : kErrorPathNotFound;
}

OsError ErrorOnPath(OsError error, std::string_view path) {
  // Other codes pass unchanged, kSuccess too, so a call's result can be handed in untested.
  return error == kErrorFileNotFound ? MissingEntryError(path) : error;
}

}  // namespace platform
