#include "messages/failure_messages.h"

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

std::string MessageWithMeaning(platform::OsError code) {
  std::string message = IoErrorMessage(code);
  if (const char* meaning = platform::MeaningOf(code)) return message + " (" + meaning + ").";
  return message;
}

// Only the last byte is looked at: a two-byte character's trail byte is never
// below 0x40, so it gets the full stop like any byte above '.'.
std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string FailureText(platform::OsError code) { return ErrorBoxText(MessageWithMeaning(code)); }
