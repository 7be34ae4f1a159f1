#include "platform/path.h"

#include "platform/win32/windows_api.h"

namespace platform {

// Scans forward so that the trail byte of a double-byte character, which may
// equal '\', is stepped over with its lead byte and never taken as a delimiter.
std::size_t FileNameStart(std::string_view path) {
  std::size_t name_start = 0;
  std::size_t i = 0;
  while (i < path.size()) {
    char c = path[i];
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < path.size()) {
      i += 2;
      continue;
    }
    ++i;
    if (c == '\\' || c == ':') name_start = i;
  }
  return name_start;
}

}  // namespace platform

namespace platform {

// The final byte counts only as a backslash of its own, never as the trail
// byte of a double-byte character; a drive's root keeps its backslash.
std::string FolderWithoutFinalDelimiter(std::string_view folder) {
  std::size_t size = folder.size();
  bool ends_in_backslash = size > 1 && FileNameStart(folder) == size && folder.back() == '\\';
  if (ends_in_backslash && folder[size - 2] != ':') folder.remove_suffix(1);
  return std::string(folder);
}

}  // namespace platform
