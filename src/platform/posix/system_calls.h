#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "platform/os_error.h"
#include "platform/system_calls_in_force.h"

namespace platform {

// The system calls the file, folder and replacement services make, each
// reporting failure as the Windows code of the same situation. They are
// reached through this table alone, so that a test build can put calls of
// its own in front of them (fault_injection/file_faults.h) and fail any one.
struct SystemCalls {
  OsError (*open_at)(int folder, const char* name, int flags, mode_t mode, int* fd);
  // Takes O_NONBLOCK off again, for reads that wait as a file's do.
  OsError (*make_blocking)(int fd);
  OsError (*read)(int fd, void* buffer, std::size_t size, std::size_t* count);
  OsError (*write)(int fd, const void* data, std::size_t size, std::size_t* count);
  OsError (*close)(int fd);
  // A folder's descriptor: closing it loses nothing, so its failure is never
  // one of the run's.
  OsError (*close_quietly)(int fd);
  OsError (*status)(int fd, struct stat* status);
  OsError (*status_at)(int folder, const char* name, struct stat* status);
  OsError (*list)(int folder, void* buffer, std::size_t size, std::size_t* count);
  OsError (*make_folder_at)(int folder, const char* name, mode_t mode);
  OsError (*link_at)(int from_folder, const char* from, int to_folder, const char* to, int flags);
  OsError (*rename_at)(int folder, const char* from, const char* to);
  // Swaps the two names' files, both of which must be there.
  OsError (*exchange_at)(int folder, const char* one, const char* other);
  OsError (*remove_at)(int folder, const char* name);
  OsError (*change_owner)(int fd, uid_t owner, gid_t group);
  OsError (*change_mode)(int fd, mode_t mode);
  OsError (*set_times)(int fd, const struct timespec times[2]);
  OsError (*list_attributes)(int fd, char* names, std::size_t size, std::size_t* count);
  OsError (*get_attribute)(int fd, const char* name, void* value, std::size_t size,
                           std::size_t* count);
  OsError (*set_attribute)(int fd, const char* name, const void* value, std::size_t size);
  OsError (*remove_attribute)(int fd, const char* name);
};

}  // namespace platform
