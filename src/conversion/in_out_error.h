#pragma once

#include <stdexcept>
#include <string>

#include "platform/os_error.h"

// The runtime's I/O exception: a failed file operation, with its numeric code.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(platform::OsError code);

  platform::OsError ErrorCode() const { return error_code_; }

 private:
  platform::OsError error_code_;
};

// The message users see for a failure code, without a final full stop.
std::string IoErrorMessage(platform::OsError code);

// Raises EInOutError for `code` unless it reports success.
void CheckIo(platform::OsError code);
