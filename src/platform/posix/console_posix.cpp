#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

OsError CloseStandardOutput() { return CloseFile(STDOUT_FILENO); }

// The descriptor open() returns is the lowest free one, so the streams are
// taken in order. /dev/null opened the other way round refuses, as a closed
// descriptor does, with EBADF.
void StandInForClosedStandardStreams() {
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    const int stand_in = open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (stand_in >= 0 && stand_in != stream) {
      dup2(stand_in, stream);
      close(stand_in);
    }
  }
}

}  // namespace platform
