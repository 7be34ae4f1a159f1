#include "platform/folder.h"

#include <cstring>

#include "platform/path.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

EntryKind KindOf(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::kOther;
  return EntryKind::kFile;
}

bool IsDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

// FindFirstFileA reports each entry's own attributes: a reparse point is
// not followed.
OsError ListFolder(const char* path, std::vector<FolderEntry>* entries) {
  entries->clear();
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(PathInFolder(path, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const OsError error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? kSuccess : error;
  }
  do {
    if (!IsDotOrDotDot(found.cFileName)) {
      entries->push_back({found.cFileName, KindOf(found.dwFileAttributes)});
    }
  } while (FindNextFileA(search, &found));
  const OsError error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? kSuccess : error;
}

OsError KindOfPath(const char* path, EntryKind* kind) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
  *kind = KindOf(attributes);
  return kSuccess;
}

// A folder that ends in a delimiter ("C:\", "dir\") takes the name as it is.
std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && FileNameStart(path) != path.size()) path += '\\';
  return path + std::string(name);
}

}  // namespace platform
