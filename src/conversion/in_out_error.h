#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/os_error.h"

// The runtime's I/O exception: a failed file operation, with its numeric code
// and, where known, the file it failed on. Its message is IoErrorMessage's
// (messages/failure_messages.h).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(platform::OsError code, std::string_view file = {});

  platform::OsError ErrorCode() const { return error_code_; }
  const std::string& File() const { return file_; }

 private:
  platform::OsError error_code_;
  std::string file_;
};

// Raises EInOutError for `code`, on `file`, unless it reports success.
void CheckIo(platform::OsError code, std::string_view file = {});
