#pragma once

#include <cstdint>

namespace platform {

// Every platform service reports failure as the Windows error code of the same
// situation, so the messages users see do not depend on the operating system.
// The codes are used by these names only; os_error.cpp gives each its plain
// meaning.
using OsError = std::uint32_t;

inline constexpr OsError kSuccess = 0;
inline constexpr OsError kErrorFileNotFound = 2;
inline constexpr OsError kErrorPathNotFound = 3;
inline constexpr OsError kErrorTooManyOpenFiles = 4;
inline constexpr OsError kErrorAccessDenied = 5;
inline constexpr OsError kErrorInvalidHandle = 6;
inline constexpr OsError kErrorNotEnoughMemory = 8;
inline constexpr OsError kErrorInvalidDrive = 15;
inline constexpr OsError kErrorNotSameDevice = 17;
inline constexpr OsError kErrorNoMoreFiles = 18;
inline constexpr OsError kErrorWriteProtect = 19;
inline constexpr OsError kErrorNotReady = 21;
inline constexpr OsError kErrorWriteFault = 29;
inline constexpr OsError kErrorReadFault = 30;
inline constexpr OsError kErrorGeneralFailure = 31;
inline constexpr OsError kErrorSharingViolation = 32;
inline constexpr OsError kErrorLockViolation = 33;
// ERROR_NOT_SUPPORTED: the file system cannot do what was asked.
inline constexpr OsError kErrorNotSupported = 50;
inline constexpr OsError kErrorFileExists = 80;
inline constexpr OsError kErrorInvalidParameter = 87;
// The runtime's own code for an opened object of no known file type.
inline constexpr OsError kErrorUnknownFileType = 105;
inline constexpr OsError kErrorBrokenPipe = 109;
inline constexpr OsError kErrorDiskFull = 112;
inline constexpr OsError kErrorInsufficientBuffer = 122;
inline constexpr OsError kErrorInvalidName = 123;
inline constexpr OsError kErrorAlreadyExists = 183;
inline constexpr OsError kErrorFilenameTooLong = 206;
inline constexpr OsError kErrorFileTooLarge = 223;
// ERROR_DIRECTORY: a folder was expected.
inline constexpr OsError kErrorNotAFolder = 267;
// ERROR_STOPPED_ON_SYMLINK: a symbolic link stood where no link is followed.
inline constexpr OsError kErrorStoppedOnSymlink = 681;
// ERROR_EA_ACCESS_DENIED: an access list or extended attribute a file should
// keep cannot be given to it.
inline constexpr OsError kErrorAttributesNotKept = 994;
inline constexpr OsError kErrorIoDevice = 1117;
// ERROR_INVALID_OWNER: the owner a file should keep cannot be given to it.
inline constexpr OsError kErrorOwnerNotKept = 1307;
// ERROR_NOT_FOUND: an attribute asked for is not there.
inline constexpr OsError kErrorNotFound = 1168;
inline constexpr OsError kErrorTooManyLinks = 1921;

// What `code` means, in a few plain words for a message; nullptr for the
// codes whose message says it all, and for codes not listed.
const char* MeaningOf(OsError code);

}  // namespace platform
