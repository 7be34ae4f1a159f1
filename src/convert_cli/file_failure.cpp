/*
 * Turns an error code or a caught exception into the failure record a report takes, its words made
 * by the shared message functions.
 */
#include "convert_cli/file_failure.h"

#include "conversion/in_out_error.h"
#include "messages/failure_messages.h"

FileFailure IoFailure(const std::string& file, platform::OsError code) {
  return {.file = file, .code = code, .message = FailureText(code)};
}

FileFailure FailureOf(const std::string& path, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    // An error that names no file is laid to `path`.
    return IoFailure(error.File().empty() ? path : error.File(), error.ErrorCode());
  } catch (const std::exception& error) {
    return {.file = path, .message = ErrorBoxText(error.what())};
  }
}
