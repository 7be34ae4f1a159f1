#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert_cli/skip_reason.h"
#include "convert_cli/source_file.h"
#include "platform/file.h"
#include "platform/os_error.h"

// Hears what the walk meets, in order, as it meets it.
class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  // A file to convert; false ends the walk.
  virtual bool File(const SourceFile& file) = 0;
  virtual void Skip(const std::string& path, const SkipReason& reason) = 0;
  // A folder that cannot be opened or read; false ends the walk.
  virtual bool Failure(const std::string& path, platform::OsError error) = 0;
};

struct WalkRules {
  bool recursive = false;
  // Files named like results of this run's direction are never sources.
  std::string_view result_prefix = {};
  // A link stands for the file it leads to; else it is passed over, at the
  // top too where `skip_links_at_top` (a file converted in place would
  // replace the link, not the file).
  bool follow_symlinks = false;
  bool skip_links_at_top = false;
  // The folder the results go to, never walked for sources.
  std::optional<platform::FileIdentity> output_folder = {};
  // A file a killed run left under a temporary name is removed once it has
  // not changed for this long: no run is writing it any more.
  std::int64_t leftover_quiet_seconds = 3600;
};

// What is wrong with the arguments before anything is converted: a folder
// named without `recursive`; empty when nothing.
std::string ArgumentError(const std::vector<std::string>& arguments, bool recursive);

// Hands `visitor` each argument that is no folder as it stands, and with
// `recursive` the regular files below each folder argument, in sorted order,
// folder by folder, as each folder is read: memory grows with the largest
// folder and the depth, not with the tree. Every folder and file is reached
// through the open folder it lies in, never through a link: links, FIFOs,
// devices and sockets, files named like a result and files a run left
// unfinished are passed over, each with its reason; of these last, the
// user's own are removed once quiet (see platform/leftover.h).
void WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor);
