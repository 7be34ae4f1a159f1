#pragma once

#include <cstdint>

namespace platform {

// Every platform service reports failure as the Windows error code of the same
// situation, so the messages users see do not depend on the operating system.
using OsError = std::uint32_t;

inline constexpr OsError kSuccess = 0;
inline constexpr OsError kErrorFileNotFound = 2;
inline constexpr OsError kErrorPathNotFound = 3;
inline constexpr OsError kErrorTooManyOpenFiles = 4;
inline constexpr OsError kErrorAccessDenied = 5;
inline constexpr OsError kErrorInvalidHandle = 6;
inline constexpr OsError kErrorSharingViolation = 32;
inline constexpr OsError kErrorBrokenPipe = 109;
inline constexpr OsError kErrorDiskFull = 112;
inline constexpr OsError kErrorFilenameTooLong = 206;
// ERROR_INVALID_OWNER: the owner a file should keep cannot be given to it.
inline constexpr OsError kErrorOwnerNotKept = 1307;

}  // namespace platform
