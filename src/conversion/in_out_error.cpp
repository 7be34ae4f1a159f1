/*
 * Pairs a failed operation's code and file with a message looked up from the code alone.
 */
#include "conversion/in_out_error.h"

#include "messages/failure_messages.h"

EInOutError::EInOutError(platform::OsError code, std::string_view file)
    : std::runtime_error(IoErrorMessage(code)), error_code_(code), file_(file) {}

void CheckIo(platform::OsError code, std::string_view file) {
  if (code != platform::kSuccess) throw EInOutError(code, file);
}
