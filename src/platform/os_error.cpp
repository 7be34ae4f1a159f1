/*
 * Turns an error code into a short phrase for a message, by searching a constant table from top to
 * bottom. The table is fixed at compile time and nothing here changes, so threads may look codes
 * up at once without a lock. A code without a row gives nullptr, which a caller must check for
 * before using the text.
 */
#include "platform/os_error.h"

namespace platform {
namespace {

// The text is a string literal: it lasts as long as the program, and the caller must not free it.
struct Meaning {
  OsError code;
  const char* text;
};

// Windows' codes that the services report, on either system.
constexpr Meaning kMeanings[] = {
    {kErrorInvalidHandle, "the file was not open"},
    {kErrorNotEnoughMemory, "not enough memory"},
    {kErrorInvalidDrive, "the drive does not exist"},
    {kErrorNotSameDevice, "the file cannot be moved to another drive"},
    {kErrorNoMoreFiles, "there are no more files"},
    {kErrorWriteProtect, "the medium is write-protected"},
    {kErrorNotReady, "the device is not ready"},
    {kErrorWriteFault, "the device could not be written"},
    {kErrorReadFault, "the device could not be read"},
    {kErrorGeneralFailure, "a device attached to the system is not working"},
    {kErrorSharingViolation, "another program is using the file"},
    {kErrorLockViolation, "another program has locked part of the file"},
    {kErrorNotSupported, "the file system does not support it"},
    {kErrorFileExists, "the file exists"},
    {kErrorInvalidParameter, "a parameter is not valid"},
    {kErrorUnknownFileType, "it is not a file"},
    {kErrorBrokenPipe, "the pipe has been closed"},
    {kErrorDiskFull, "the disk is full"},
    {kErrorInsufficientBuffer, "the data do not fit the room given"},
    {kErrorInvalidName, "the file name is not valid"},
    {kErrorAlreadyExists, "the file exists"},
    {kErrorFilenameTooLong, "the path, or a name in it, is too long"},
    {kErrorFileTooLarge, "the file is too large"},
    {kErrorNotAFolder, "it is not a folder"},
    {kErrorStoppedOnSymlink, "a symbolic link stands there"},
    {kErrorAttributesNotKept, "its access list or extended attributes cannot be kept"},
    {kErrorIoDevice, "the device reported an I/O error"},
    {kErrorNotFound, "it is not there"},
    {kErrorOwnerNotKept, "its owner or group cannot be kept"},
    {kErrorTooManyLinks, "too many symbolic links"},
};

}  // namespace

const char* MeaningOf(OsError code) {
  for (const Meaning& meaning : kMeanings) {
    // The first match wins, so a second row for a code would never be reached. kErrorDiskFull
    // (112) gives "the disk is full"; kErrorAccessDenied (5) has no row and falls through to
    // nullptr, as kSuccess does.
    if (meaning.code == code) return meaning.text;
  }
  return nullptr;
}

}  // namespace platform
