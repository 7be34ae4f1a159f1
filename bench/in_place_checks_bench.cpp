// Measures what guarding a file converted in place costs beyond converting
// it: the watch for writers (on Linux a read lease, on a descriptor of its
// own), the last look at the source by name, the inherited access list looked
// for (and removed where there), and the mode read back after the last write.
//
//   in-place-checks-bench TREE [ROUNDS]
//
// Every file under TREE is opened read-only through its folder, as a run
// opens it, and closed: once with nothing between (the floor), once with the
// checks between, alternately round by round (default 5). Prints the files,
// the median time of each, the checks' cost per file, and how many files got
// no watch (another user's file, for a user who is not root), whose cost is
// the refused attempt. It only reads: the tree's files are left as they are,
// but for an access list of their own, which it would remove (the tree
// run-batch-bench makes has none).

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/write_watch.h"

namespace {

struct Folder {
  std::string path;
  std::vector<std::string> names;
};

std::vector<Folder> FoldersOf(const char* tree) {
  std::vector<Folder> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = entry.path().parent_path().string();
    if (folders.empty() || folders.back().path != folder) folders.push_back({folder, {}});
    folders.back().names.push_back(entry.path().filename().string());
  }
  return folders;
}

struct Tally {
  std::size_t files = 0;
  std::size_t not_watched = 0;
};

// What a run does for a file in place beyond converting it, each alone.
enum class Step { kNone, kWatch, kModeReadBack, kAccessListOff, kLastLook };
constexpr const char* kStepNames[] = {"floor", "watch", "mode_read_back", "access_list_off",
                                      "last_look"};

void Watch(int fd, Tally& tally) {
  platform::WriteWatch watch;
  if (platform::WatchForWriters(fd, &watch) != platform::kSuccess ||
      watch.file == platform::kNoFile) {
    ++tally.not_watched;
  }
  if (platform::OpenedForWriting(watch)) std::fputs("opened for writing meanwhile\n", stderr);
  platform::StopWatching(watch);
}

void Take(Step step, int folder, const std::string& name, int fd, Tally& tally) {
  struct stat status {};
  switch (step) {
    case Step::kNone:
      break;
    case Step::kWatch:
      Watch(fd, tally);
      break;
    case Step::kModeReadBack:
      fstat(fd, &status);
      break;
    case Step::kAccessListOff:
      if (fgetxattr(fd, "system.posix_acl_access", nullptr, 0) >= 0) {
        fremovexattr(fd, "system.posix_acl_access");
      }
      break;
    case Step::kLastLook:
      fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
      break;
  }
}

double Pass(const std::vector<Folder>& folders, Step step, Tally& tally) {
  const auto start = std::chrono::steady_clock::now();
  for (const Folder& folder : folders) {
    const int folder_fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) continue;
    for (const std::string& name : folder.names) {
      const int fd =
          openat(folder_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      ++tally.files;
      Take(step, folder_fd, name, fd, tally);
      close(fd);
    }
    close(folder_fd);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

// One line: the files, the floor's median in seconds, and each step's cost
// per file in microseconds over the floor, all of them together last.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: in-place-checks-bench TREE [ROUNDS]\n", stderr);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::vector<Folder> folders = FoldersOf(argv[1]);
  constexpr int kSteps = 5;
  std::vector<double> times[kSteps];
  std::size_t not_watched = 0;
  Tally tally;
  for (int round = 0; round < rounds; ++round) {
    for (int step = 0; step < kSteps; ++step) {
      tally = {};
      times[step].push_back(Pass(folders, static_cast<Step>(step), tally));
      if (static_cast<Step>(step) == Step::kWatch) not_watched = tally.not_watched;
    }
  }
  const double floor = Median(times[0]);
  const double files = static_cast<double>(tally.files);
  std::printf("files %zu not_watched %zu floor_s %.4f", tally.files, not_watched, floor);
  double all = 0;
  for (int step = 1; step < kSteps; ++step) {
    const double cost = (Median(times[step]) - floor) / files * 1e6;
    all += cost;
    std::printf(" %s_us %.2f", kStepNames[step], cost);
  }
  std::printf(" all_us %.2f\n", all);
  return 0;
}
