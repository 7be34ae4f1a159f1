#include "convert_cli/progress_status.h"

#include <algorithm>

// A file that grows while it is read would pass 100%; the share stops there.
std::optional<std::string> ProgressStatus(const std::string& status,
                                          std::chrono::milliseconds elapsed,
                                          std::uint64_t bytes_read, std::uint64_t size) {
  if (elapsed < kProgressDelay || size == 0) return std::nullopt;
  const std::uint64_t percent = std::min<std::uint64_t>(bytes_read, size) * 100 / size;
  return status + ": " + std::to_string(percent) + "%";
}
