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

// GetFullPathNameA takes the current folder for a relative name and leaves
// out "." and ".." as Explorer would. A buffer too small gets the size needed.
std::string FullPath(std::string_view name) {
  const std::string relative(name);
  std::string full(MAX_PATH, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD length = GetFullPathNameA(relative.c_str(), size, full.data(), nullptr);
    if (length == 0) return relative;
    if (length < size) return full.substr(0, length);
    full.resize(length);
  }
}

bool IsFolder(std::string_view path) {
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A Windows program is unpacked where its user wants it, and its files are
// often kept beside it: the program's folder is always the one.
std::string DocumentStartFolder(std::string_view program_folder) {
  return FolderWithoutFinalDelimiter(program_folder);
}

}  // namespace platform
