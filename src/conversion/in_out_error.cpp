#include "conversion/in_out_error.h"

EInOutError::EInOutError(platform::OsError code, std::string_view file)
    : std::runtime_error(IoErrorMessage(code)), error_code_(code), file_(file) {}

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

void CheckIo(platform::OsError code, std::string_view file) {
  if (code != platform::kSuccess) throw EInOutError(code, file);
}
