#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/os_error_posix.h"

namespace platform {
namespace {

EntryKind KindOf(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) return EntryKind::kLink;
  if (S_ISDIR(status.st_mode)) return EntryKind::kFolder;
  if (S_ISREG(status.st_mode)) return EntryKind::kFile;
  return EntryKind::kOther;
}

bool IsDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

// Each entry is looked at with fstatat on the open folder, not followed.
OsError ListFolder(const char* path, std::vector<FolderEntry>* entries) {
  DIR* folder = opendir(path);
  if (folder == nullptr) return OsErrorFromErrno(errno, path);
  entries->clear();
  OsError error = kSuccess;
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    if (IsDotOrDotDot(entry->d_name)) continue;
    struct stat status {};
    if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
      error = OsErrorFromErrno(errno, path);
      break;
    }
    entries->push_back({entry->d_name, KindOf(status)});
    errno = 0;
  }
  if (error == kSuccess && errno != 0) error = OsErrorFromErrno(errno, path);
  closedir(folder);
  return error;
}

OsError KindOfPath(const char* path, EntryKind* kind) {
  struct stat status {};
  if (lstat(path, &status) != 0) return OsErrorFromErrno(errno, path);
  *kind = KindOf(status);
  return kSuccess;
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace platform
