#include "platform/console.h"

#include "platform/win32/windows_api.h"

namespace platform {

// Only a console has a console mode: files, pipes and devices refuse the call.
bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
