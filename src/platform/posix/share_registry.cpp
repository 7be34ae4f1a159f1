#include "platform/posix/share_registry.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct OpenFile {
  int fd;
  FileIdentity identity;
  FileAccess access;
};

// A run holds at most two files open, so a plain list is all it takes.
// The program is single-threaded; the registry is not locked.
std::vector<OpenFile>& OpenFiles() {
  static std::vector<OpenFile> open_files;
  return open_files;
}

bool SameFile(FileIdentity a, FileIdentity b) { return a.device == b.device && a.inode == b.inode; }

}  // namespace

// Every open shares reading only, so two opens of one file get on only when
// both read.
bool ClaimFileAccess(int fd, FileIdentity identity, FileAccess access) {
  for (const OpenFile& open_file : OpenFiles()) {
    if (!SameFile(open_file.identity, identity)) continue;
    if (access == FileAccess::kWrite || open_file.access == FileAccess::kWrite) return false;
  }
  OpenFiles().push_back({fd, identity, access});
  return true;
}

void ReleaseFileAccess(int fd) {
  std::erase_if(OpenFiles(), [fd](const OpenFile& open_file) { return open_file.fd == fd; });
}

std::size_t ClaimedFileCount() { return OpenFiles().size(); }

}  // namespace platform
