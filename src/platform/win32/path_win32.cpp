#include "platform/path.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {

// Windows takes '/' for a folder separator as it takes '\'. In UTF-8 none of
// '\', '/' and ':' is ever part of another character, so the last of them is
// the delimiter whatever the name's script.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t delimiter = path.find_last_of("\\/:");
  return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

// A drive's root keeps its separator.
std::string FolderWithoutFinalDelimiter(std::string_view folder) {
  const std::size_t size = folder.size();
  const bool ends_in_separator = size > 1 && (folder.back() == '\\' || folder.back() == '/');
  if (ends_in_separator && folder[size - 2] != ':') folder.remove_suffix(1);
  return std::string(folder);
}

// A file named "aux.txt" or "dot." is the file of that name, as Explorer
// shows it; "." and ".." are left out as Explorer would.
std::string FullPath(std::string_view name) {
  if (name.empty()) return std::string(name);
  return Utf8(FullWidePath(Wide(name)));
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
