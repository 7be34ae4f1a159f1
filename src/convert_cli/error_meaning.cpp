/*
 * Adds the platform's meaning to the I/O message; without one, no full stop follows.
 */
#include "convert_cli/error_meaning.h"

#include "conversion/in_out_error.h"

std::string MessageWithMeaning(platform::OsError code) {
  std::string message = IoErrorMessage(code);
  if (const char* meaning = platform::MeaningOf(code)) return message + " (" + meaning + ").";
  return message;
}
