#include "conversion/in_out_error.h"

EInOutError::EInOutError(platform::OsError code)
    : std::runtime_error(IoErrorMessage(code)), error_code_(code) {}

std::string IoErrorMessage(platform::OsError code) {
  switch (code) {
    case platform::kErrorFileNotFound:
      return "File not found";
    case platform::kErrorPathNotFound:
      return "Invalid filename";
    case platform::kErrorTooManyOpenFiles:
      return "Too many open files";
    case platform::kErrorAccessDenied:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(code);
  }
}

void CheckIo(platform::OsError code) {
  if (code != platform::kSuccess) throw EInOutError(code);
}
