#include <filesystem>

#include "failures/open_files.h"

// The descriptors, which a file or folder left open would keep.
std::string OpenFilesAsTheSystemCounts() {
  std::size_t descriptors = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++descriptors;
  }
  return "descriptors " + std::to_string(descriptors);
}
