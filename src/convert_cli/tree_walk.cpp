#include "convert_cli/tree_walk.h"

#include <algorithm>
#include <filesystem>

#include "convert_cli/command_line.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/temporary_name.h"

namespace {

platform::EntryKind KindOf(const std::string& path) {
  platform::EntryKind kind = platform::EntryKind::kOther;
  if (platform::KindOfPath(path.c_str(), &kind) != platform::kSuccess) {
    return platform::EntryKind::kFile;  // missing: its conversion says so
  }
  return kind;
}

std::string NameOf(std::string_view path) {
  return std::string(path.substr(platform::FileNameStart(path)));
}

// One folder on the way from a folder argument down to the one being read:
// its entries, sorted, and how far they are gone through; the length of its
// path in the walk's path; what it is; and its descriptor, kept by the walk
// near the top, else for as long as the files found in it keep it.
struct Level {
  std::vector<platform::FolderEntry> entries = {};
  std::size_t next = 0;
  std::size_t path_end = 0;
  std::size_t below_end = 0;
  platform::FileIdentity identity = {};
  WalkedFolderPointer walked = nullptr;
  HeldFolderPointer kept = nullptr;
  std::weak_ptr<const HeldFolder> open = {};
};

// Goes through the tree with a stack of its own, not the program's: a tree
// as deep as the disk allows costs no more than its levels.
class Walker {
 public:
  Walker(const WalkRules& rules, WalkVisitor& visitor) : rules_(rules), visitor_(visitor) {}
  bool Argument(const std::string& argument);

 private:
  bool TopLink(const std::string& path);
  bool Walk();
  void Name(const Level& level, std::string_view name);
  bool Entry(const platform::FolderEntry& entry);
  bool Subfolder(const platform::FolderEntry& entry);
  platform::OsError OpenSubfolder(std::string_view name, platform::FolderHandle* subfolder);
  bool Enter(platform::FolderHandle folder);
  bool Leave();
  platform::OsError Reopen(Level& level);
  bool File(const platform::FolderEntry& entry);

  bool Skip(const std::string& path, std::string reason) {
    visitor_.Skip(path, {std::move(reason)});
    return true;
  }

  const WalkRules& rules_;
  WalkVisitor& visitor_;
  std::vector<Level> levels_;
  // The folder being read, and the path of the entry met in it.
  HeldFolderPointer current_;
  std::string path_;
  std::string below_;
};

bool Walker::Argument(const std::string& argument) {
  if (argument == kStandardStreams) {
    return visitor_.File({.path = argument, .standard_streams = true, .below = argument});
  }
  const platform::EntryKind kind = KindOf(argument);
  if (rules_.skip_links_at_top && kind == platform::EntryKind::kLink) return TopLink(argument);
  if (kind != platform::EntryKind::kFolder) {
    return visitor_.File({.path = argument, .name = argument, .below = NameOf(argument)});
  }
  platform::FolderHandle folder = platform::kNoFolder;
  if (platform::OsError error = platform::OpenFolder(argument.c_str(), &folder)) {
    return visitor_.Failure(argument, error);
  }
  path_ = argument;
  below_.clear();
  return Enter(folder) && Walk();
}

// Converted in place, a link named on the command line is passed over, or
// followed to the file it leads to, which is then converted by its own path.
bool Walker::TopLink(const std::string& path) {
  if (!rules_.follow_symlinks) return Skip(path, "symbolic link");
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return Skip(path, "broken symbolic link");
  return visitor_.File({.path = path, .name = target.string(), .below = NameOf(path)});
}

bool Walker::Walk() {
  while (!levels_.empty()) {
    Level& level = levels_.back();
    if (level.next == level.entries.size()) {
      if (!Leave()) return false;
      continue;
    }
    const platform::FolderEntry entry = std::move(level.entries[level.next++]);
    Name(level, entry.name);
    if (!Entry(entry)) {
      levels_.clear();
      current_.reset();
      return false;
    }
  }
  return true;
}

// The paths of `name` in the folder of `level`, as shown and below the
// argument.
void Walker::Name(const Level& level, std::string_view name) {
  path_ = platform::PathInFolder(std::string_view(path_).substr(0, level.path_end), name);
  below_ = platform::PathInFolder(std::string_view(below_).substr(0, level.below_end), name);
}

bool Walker::Entry(const platform::FolderEntry& entry) {
  switch (entry.kind) {
    case platform::EntryKind::kFolder:
      return Subfolder(entry);
    case platform::EntryKind::kLink:
      if (!rules_.follow_symlinks) return Skip(path_, "symbolic link");
      return File(entry);
    case platform::EntryKind::kOther:
      return Skip(path_, "not a regular file");
    case platform::EntryKind::kFile:
      return File(entry);
  }
  return true;
}

// Opened through its parent and never through a link, whatever was swapped
// in since the listing: the walk cannot be led out of the tree.
bool Walker::Subfolder(const platform::FolderEntry& entry) {
  if (rules_.output_folder == entry.identity) return Skip(path_, "output folder");
  platform::FolderHandle subfolder = platform::kNoFolder;
  switch (const platform::OsError error = OpenSubfolder(entry.name, &subfolder)) {
    case platform::kSuccess:
      break;
    case platform::kErrorStoppedOnSymlink:
      return Skip(path_, "symbolic link");
    case platform::kErrorNotAFolder:
      return Skip(path_, "no longer a folder");
    case platform::kErrorFileNotFound:
      return Skip(path_, "no longer there");
    default:
      return visitor_.Failure(path_, error);
  }
  return Enter(subfolder);
}

// Out of descriptors, it is tried once more after the files under way gave
// theirs back.
platform::OsError Walker::OpenSubfolder(std::string_view name, platform::FolderHandle* subfolder) {
  const platform::OsError error = platform::OpenFolderIn(current_->Get(), name, subfolder);
  if (error != platform::kErrorTooManyOpenFiles || !visitor_.MakeRoom()) return error;
  return platform::OpenFolderIn(current_->Get(), name, subfolder);
}

// Sorted by name, byte for byte, so that a run goes the same way every time.
bool Walker::Enter(platform::FolderHandle folder) {
  auto held = std::make_shared<const HeldFolder>(folder);
  Level level{.path_end = path_.size(), .below_end = below_.size()};
  platform::FileStatus status;
  platform::OsError error = platform::StatusOfFolder(folder, &status);
  if (error == platform::kSuccess) error = platform::ListFolder(folder, &level.entries);
  if (error != platform::kSuccess) return visitor_.Failure(path_, error);
  std::sort(level.entries.begin(), level.entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  level.identity = status.identity;
  level.walked = std::make_shared<WalkedFolder>(
      WalkedFolder{.above = levels_.empty() ? nullptr : levels_.back().walked,
                   .permissions = status.permissions});
  if (levels_.size() < rules_.folders_kept_open) level.kept = held;
  level.open = held;
  levels_.push_back(std::move(level));
  current_ = std::move(held);
  return true;
}

// Back in the folder above, kept or still held by its files, else opened
// again through the one just left.
bool Walker::Leave() {
  levels_.pop_back();
  if (levels_.empty()) {
    current_.reset();
    return true;
  }
  Level& level = levels_.back();
  if (HeldFolderPointer open = level.open.lock()) {
    current_ = std::move(open);
    return true;
  }
  if (platform::OsError error = Reopen(level)) {
    const std::string path = path_.substr(0, level.path_end);
    levels_.clear();
    current_.reset();
    return visitor_.Failure(path, error);
  }
  return true;
}

// Moved meanwhile, the folder above is no longer the one walked: its
// remaining entries are not reached elsewhere.
platform::OsError Walker::Reopen(Level& level) {
  platform::FolderHandle parent = platform::kNoFolder;
  if (platform::OsError error = platform::OpenParentFolder(current_->Get(), &parent)) return error;
  auto held = std::make_shared<const HeldFolder>(parent);
  platform::FileStatus status;
  if (platform::OsError error = platform::StatusOfFolder(parent, &status)) return error;
  if (status.identity != level.identity) return platform::kErrorPathNotFound;
  level.open = held;
  current_ = std::move(held);
  return platform::kSuccess;
}

bool Walker::File(const platform::FolderEntry& entry) {
  if (!rules_.result_prefix.empty() && entry.name.starts_with(rules_.result_prefix)) {
    return Skip(path_, "named like a result");
  }
  if (platform::IsTemporaryName(entry.name)) return Skip(path_, "left unfinished by a run");
  return visitor_.File({.path = path_,
                        .folder = current_->Get(),
                        .name = entry.name,
                        .seen = entry.identity,
                        .found_in_folder = true,
                        .link = entry.kind == platform::EntryKind::kLink,
                        .below = below_,
                        .walked = levels_.back().walked,
                        .held = current_});
}

}  // namespace

std::string ArgumentError(const std::vector<std::string>& arguments, bool recursive) {
  if (recursive) return {};
  for (const std::string& argument : arguments) {
    if (argument != kStandardStreams && KindOf(argument) == platform::EntryKind::kFolder) {
      return argument + " is a folder; convert the files in it with --recursive";
    }
  }
  return {};
}

void WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor) {
  Walker walker(rules, visitor);
  for (const std::string& argument : arguments) {
    if (!walker.Argument(argument)) return;
  }
}
