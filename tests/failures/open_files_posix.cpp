#include <filesystem>

#include "failures/open_files.h"
#include "platform/posix/share_registry.h"

// The descriptors, and the share registry's entries, which a file left open
// would keep claiming.
std::string OpenFilesAsTheSystemCounts() {
  std::size_t descriptors = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++descriptors;
  }
  return "descriptors " + std::to_string(descriptors) + ", share registry " +
         std::to_string(platform::ClaimedFileCount());
}
