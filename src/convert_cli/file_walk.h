#pragma once

#include <string>
#include <string_view>
#include <vector>

// A name the walk passed over, and why: said to the user, counted in the summary.
struct SkippedFile {
  std::string path;
  std::string reason;
};

struct FileWalk {
  std::vector<std::string> files;
  // Each file's path below the folder argument it was found in, or its name
  // alone: where it goes below an output folder.
  std::vector<std::string> below;
  std::vector<SkippedFile> skipped;
  // A folder named without --recursive: what to tell the user.
  std::string usage_error;
};

struct WalkRules {
  bool recursive = false;
  // Converts files that look binary all the same; UTF-16 is never converted.
  bool force = false;
  // Files named like results of this run's direction are never sources.
  std::string_view result_prefix;
  // A link to a file stands for the file; else it is passed over, at the top
  // too where `links_at_top` are (a file converted in place would replace the
  // link, not the file).
  bool follow_symlinks = false;
  bool skip_links_at_top = false;
  // A folder the results go to, never walked for sources.
  std::string output_folder = {};
};

// The files to convert: each argument that is no folder as it stands, and
// with `recursive` the regular files below each folder argument, in sorted
// order, folder by folder. Symbolic links are not followed; links, FIFOs,
// devices and sockets, files that look binary (a NUL or many control
// characters in their first 64 KB) or are UTF-16, and files named like a
// result are passed over, each with its reason.
FileWalk WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules);

// How many bytes of a file the binary check reads.
inline constexpr std::size_t kBinaryCheckSize = 64 * 1024;
