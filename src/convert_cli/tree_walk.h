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
  // The descriptors ran out: whether the files under way were done with,
  // giving theirs back, so that the folder is opened once more.
  virtual bool MakeRoom() { return false; }
  // A folder argument is about to be read: the results of the arguments
  // before it may lie in it, and must be in place, not under way with a
  // temporary name that the walk would meet as a killed run's.
  virtual void BeforeFolderArgument() {}
};

struct WalkRules {
  bool recursive = false;
  // Files named like results of this run's direction are never sources.
  std::string_view result_prefix = {};
  // A link stands for the file it leads to; else it is passed over.
  bool follow_symlinks = false;
  // A file named on the command line is reached as one found in a folder:
  // through its folder, passed over for what a found file is passed over
  // for, a link followed only with `follow_symlinks`. A shell's wildcard
  // names every file it matches, so a run converting them needs the walk's
  // guards as much as a walk does; only reading them can go without.
  bool named_as_found = false;
  // The folder the results go to, never walked for sources.
  std::optional<platform::FileIdentity> output_folder = {};
  // A file a killed run left under a temporary name is removed once it has
  // not changed for this long: no run is writing it any more.
  std::int64_t leftover_quiet_seconds = 3600;
  // How many of the folders above the one being read the walk keeps open;
  // deeper down it lets them go, and opens each again through the folder
  // below it on the way back, checked to be the same.
  std::size_t folders_kept_open = 1024;
};

// A FILE argument, and what it was as the run began: asked once, before
// anything opens it, for the usage errors, the count of files and the walk.
struct NamedArgument {
  std::string path;
  // A file for standard input ("-"), and for what cannot be asked, whose
  // conversion says why; none where nothing is there, which the walk asks
  // again in its turn: by then it may be the run's own output folder, and
  // else its conversion says it is not there.
  std::optional<platform::EntryKind> kind;
};

std::vector<NamedArgument> NamedArguments(const std::vector<std::string>& arguments);

// What is wrong with the arguments before anything is converted: a folder
// named without `recursive`; empty when nothing.
std::string ArgumentError(const std::vector<NamedArgument>& arguments, bool recursive);

// Hands `visitor` each argument that is no folder (through its folder, with
// `named_as_found`), and with
// `recursive` the regular files below each folder argument, in sorted order,
// folder by folder, as each folder is read: memory grows with the largest
// folder and the depth, not with the tree, and no deeper than the depth; the
// walk takes no stack of its own a folder. Every folder and file is reached
// through the open folder it lies in, never through a link: links, FIFOs,
// devices and sockets, files named like a result and files a run left
// unfinished are passed over, each with its reason; of these last, the
// user's own are removed once quiet (see platform/leftover.h). A folder let
// go that is no longer above the one below it (moved meanwhile) fails, and
// the walk of its argument ends there.
void WalkArguments(const std::vector<NamedArgument>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor);
// The same for paths not asked yet, each asked in its turn.
void WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor);
