#include "platform/open_files.h"

#include <dirent.h>
#include <sys/resource.h>

namespace platform {
namespace {

// A guess for a system without /proc: the standard streams and a few more.
constexpr std::size_t kOpenWhenUncounted = 16;

// The descriptors open now, the listing's own left out.
std::size_t OpenFilesNow() {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return kOpenWhenUncounted;
  std::size_t entries = 0;
  while (readdir(listing) != nullptr) ++entries;
  closedir(listing);
  return entries > 3 ? entries - 3 : 0;  // ".", ".." and the listing itself
}

}  // namespace

// A limit that cannot be raised leaves the run to fit in the one it has.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

std::size_t OpenFilesLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const std::size_t open = OpenFilesNow();
  if (limit.rlim_cur == RLIM_INFINITY) return static_cast<std::size_t>(-1) - open;
  const auto most = static_cast<std::size_t>(limit.rlim_cur);
  return most > open ? most - open : 0;
}

}  // namespace platform
