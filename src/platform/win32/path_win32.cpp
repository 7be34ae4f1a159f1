#include "platform/path.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {

// In UTF-8 neither '\' nor ':' is ever part of another character, so the
// last of them is the delimiter whatever the name's script.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t delimiter = path.find_last_of("\\:");
  return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

// A drive's root keeps its backslash.
std::string FolderWithoutFinalDelimiter(std::string_view folder) {
  const std::size_t size = folder.size();
  const bool ends_in_backslash = size > 1 && folder.back() == '\\';
  if (ends_in_backslash && folder[size - 2] != ':') folder.remove_suffix(1);
  return std::string(folder);
}

// GetFullPathNameW takes the current folder for a relative name and leaves
// out "." and ".." as Explorer would. A buffer too small gets the size needed.
std::string FullPath(std::string_view name) {
  const std::wstring relative = Wide(name);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD length = GetFullPathNameW(relative.c_str(), size, full.data(), nullptr);
    if (length == 0) return std::string(name);
    if (length < size) return Utf8(full.substr(0, length));
    full.resize(length);
  }
}

bool IsFolder(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A Windows program is unpacked where its user wants it, and its files are
// often kept beside it: the program's folder is always the one.
std::string DocumentStartFolder(std::string_view program_folder) {
  return FolderWithoutFinalDelimiter(program_folder);
}

std::string NameAsMatched(std::string_view path) {
  std::wstring wide = Wide(path);
  CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Utf8(wide);
}

// Windows counts a path's length in UTF-16 units.
std::size_t PathLength(std::string_view path) { return Wide(path).size(); }

}  // namespace platform
