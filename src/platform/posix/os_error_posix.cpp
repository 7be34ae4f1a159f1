#include "platform/posix/os_error_posix.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

struct ErrnoMapping {
  int errno_value;
  OsError os_error;
};

// errno values and the Windows codes Windows (and Wine) report for the same
// situation. ENOENT is left out: it needs a look at the path (see below).
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOTDIR, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EROFS, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, 8},  // ERROR_NOT_ENOUGH_MEMORY
    {EXDEV, 17},  // ERROR_NOT_SAME_DEVICE
    {EIO, 1117},  // ERROR_IO_DEVICE
    {ETXTBSY, kErrorSharingViolation},
    {EBUSY, kErrorSharingViolation},
    {EEXIST, 80},  // ERROR_FILE_EXISTS
    {EINVAL, 87},  // ERROR_INVALID_PARAMETER
    {EPIPE, kErrorBrokenPipe},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EFBIG, 223},  // ERROR_FILE_TOO_LARGE
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {ELOOP, 1921},  // ERROR_CANT_RESOLVE_FILENAME
    {ENXIO, 21},    // ERROR_NOT_READY
    {ENODEV, 21},
};

// ERROR_GEN_FAILURE: what Windows reports when nothing more specific applies.
constexpr OsError kGeneralFailure = 31;

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Windows tells a missing file (2) from a missing folder on its way (3).
OsError MissingEntryError(std::string_view path) {
  if (path.empty()) return kErrorPathNotFound;
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return kErrorFileNotFound;
  std::string folder(path.substr(0, slash == 0 ? 1 : slash));
  return IsFolder(folder) ? kErrorFileNotFound : kErrorPathNotFound;
}

}  // namespace

OsError OsErrorFromErrno(int errno_value, std::string_view path) {
  if (errno_value == ENOENT) return MissingEntryError(path);
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.errno_value == errno_value) return mapping.os_error;
  }
  return kGeneralFailure;
}

}  // namespace platform
