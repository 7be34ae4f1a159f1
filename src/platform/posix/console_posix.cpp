#include "platform/console.h"

#include <unistd.h>

#include "platform/file.h"

namespace platform {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

// A terminal here takes bytes in the locale's own encoding already.
OsError WriteStandardError(std::string_view text) {
  return WriteToFile(STDERR_FILENO, text.data(), text.size());
}

OsError WriteStandardOutput(std::string_view text) {
  return WriteToFile(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace platform
