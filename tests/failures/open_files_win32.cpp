/*
 * Gives the process's total handle count as text, counting events and threads besides files.
 */
#include "failures/open_files.h"
#include "platform/win32/windows_api.h"

std::string OpenFilesAsTheSystemCounts() {
  DWORD handles = 0;
  if (!GetProcessHandleCount(GetCurrentProcess(), &handles)) return "no handle count";
  return "handles " + std::to_string(handles);
}
