#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

// Linux has no share modes. This registry gives the files this process opens
// the Windows rule they are opened with: others may read, nobody else may
// write, so that a file being written is not read by the same run as if it
// were finished.
enum class FileAccess { kRead, kWrite };

struct FileIdentity {
  dev_t device;
  ino_t inode;
};

// Records the open file; false when an open file of this process forbids the access.
bool ClaimFileAccess(int fd, FileIdentity identity, FileAccess access);
void ReleaseFileAccess(int fd);
// How many open files the registry holds, for tests that check all were released.
std::size_t ClaimedFileCount();

}  // namespace platform
