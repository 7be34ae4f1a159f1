#include "convert_cli/tree_walk.h"

#include <algorithm>
#include <filesystem>

#include "convert_cli/command_line.h"
#include "platform/folder.h"
#include "platform/leftover.h"
#include "platform/path.h"
#include "platform/temporary_name.h"

namespace {

// What cannot be asked is handed over as a file: its conversion says why.
std::optional<platform::EntryKind> AskedKindOf(const std::string& path) {
  if (path == kStandardStreams) return platform::EntryKind::kFile;
  platform::EntryKind kind = platform::EntryKind::kOther;
  switch (platform::KindOfPath(path.c_str(), &kind)) {
    case platform::kSuccess:
      return kind;
    case platform::kErrorFileNotFound:
    case platform::kErrorPathNotFound:
      return std::nullopt;
    default:
      return platform::EntryKind::kFile;
  }
}

// What is not there is handed over as a file: its conversion says so.
platform::EntryKind KindOf(const NamedArgument& argument) {
  return argument.kind.value_or(platform::EntryKind::kFile);
}

// What was not there as the run began is asked again in its turn: the run's
// own output folder may be it by now.
platform::EntryKind KindInTurn(const NamedArgument& argument) {
  if (argument.kind) return *argument.kind;
  return KindOf({argument.path, AskedKindOf(argument.path)});
}

std::string NameOf(std::string_view path) {
  return std::string(path.substr(platform::FileNameStart(path)));
}

std::string FolderOf(std::string_view path) {
  const std::size_t name_start = platform::FileNameStart(path);
  return name_start == 0 ? std::string(".") : std::string(path.substr(0, name_start));
}

// The file a link in `folder` leads to, if it leads to one now.
std::optional<platform::FileIdentity> TargetOf(platform::FolderHandle folder,
                                               std::string_view name) {
  platform::FileHandle file = platform::kNoFile;
  platform::FileStatus status;
  if (platform::OpenFileIn(folder, name, platform::LinkRule::kFollow, &file, &status) !=
      platform::kSuccess) {
    return std::nullopt;
  }
  platform::CloseFile(file);
  return status.identity;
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
  bool Argument(const NamedArgument& argument);

 private:
  bool NamedFolder(const std::string& argument);
  bool Named(const std::string& path, platform::EntryKind kind);
  bool NamedIn(const HeldFolderPointer& folder, const std::string& name, const std::string& path);
  bool ByPath(const std::string& path);
  bool Walk();
  void Name(const Level& level, std::string_view name);
  bool Entry(const platform::FolderEntry& entry);
  bool Subfolder(const platform::FolderEntry& entry);
  platform::OsError OpenSubfolder(std::string_view name, platform::FolderHandle* subfolder);
  bool Enter(platform::FolderHandle folder);
  bool Leave();
  platform::OsError Reopen(Level& level);
  bool File(const platform::FolderEntry& entry);
  bool FileIn(const HeldFolderPointer& folder, const platform::FolderEntry& entry,
              const std::string& path, const std::string& below, bool named);
  bool Leftover(platform::FolderHandle folder, const platform::FolderEntry& entry,
                const std::string& path);

  bool Skip(const std::string& path, std::string reason, std::string detail = {}) {
    visitor_.Skip(path, {.text = std::move(reason), .detail = std::move(detail)});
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

bool Walker::Argument(const NamedArgument& named) {
  const std::string& argument = named.path;
  if (argument == kStandardStreams) {
    return visitor_.File(
        {.path = argument, .named = true, .standard_streams = true, .below = argument});
  }
  const platform::EntryKind kind = KindInTurn(named);
  if (kind != platform::EntryKind::kFolder) {
    return rules_.named_as_found ? Named(argument, kind) : ByPath(argument);
  }
  visitor_.BeforeFolderArgument();
  return NamedFolder(argument);
}

// A folder named is opened by its path, but not through a link at its end:
// swapped for one since its kind was asked, it is met as the link it now is.
bool Walker::NamedFolder(const std::string& argument) {
  platform::FolderHandle folder = platform::kNoFolder;
  const platform::OsError error = platform::OpenNamedFolder(argument.c_str(), &folder);
  if (error == platform::kErrorStoppedOnSymlink) {
    return rules_.named_as_found ? Named(argument, platform::EntryKind::kLink) : ByPath(argument);
  }
  if (error != platform::kSuccess) return visitor_.Failure(argument, error);
  path_ = argument;
  below_.clear();
  return Enter(folder) && Walk();
}

// A named file is reached through its folder, as the user named both, and
// met as a file found there: a link named is followed only with
// --follow-symlinks, to the file it leads to, which is then reached through
// its own folder. What cannot be reached so is handed over by its path, for
// its conversion to say what is wrong; so is a FIFO or a device named, which
// is read as it comes, as standard input is, and a folder where none was.
bool Walker::Named(const std::string& path, platform::EntryKind kind) {
  std::string target = path;
  if (kind == platform::EntryKind::kLink && rules_.follow_symlinks) {
    std::error_code error;
    target = std::filesystem::canonical(path, error).string();
    if (error) return Skip(path, "broken symbolic link");
  }
  platform::FolderHandle folder = platform::kNoFolder;
  if (platform::OpenFolder(FolderOf(target).c_str(), &folder) != platform::kSuccess) {
    return ByPath(path);
  }
  return NamedIn(std::make_shared<const HeldFolder>(folder), NameOf(target), path);
}

bool Walker::NamedIn(const HeldFolderPointer& folder, const std::string& name,
                     const std::string& path) {
  platform::FileStatus status;
  if (platform::StatusIn(folder->Get(), name, &status) != platform::kSuccess ||
      status.kind == platform::EntryKind::kOther || status.kind == platform::EntryKind::kFolder) {
    return ByPath(path);
  }
  if (status.kind == platform::EntryKind::kLink && !rules_.follow_symlinks) {
    return Skip(path, "symbolic link");
  }
  return FileIn(folder, {name, status.kind, status.identity}, path, NameOf(path), true);
}

bool Walker::ByPath(const std::string& path) {
  return visitor_.File({.path = path, .name = path, .named = true, .below = NameOf(path)});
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
  return FileIn(current_, entry, path_, below_, false);
}

// A named file's folder was not walked: its copy in an output folder takes
// no permissions from it.
bool Walker::FileIn(const HeldFolderPointer& folder, const platform::FolderEntry& entry,
                    const std::string& path, const std::string& below, bool named) {
  if (!rules_.result_prefix.empty() && entry.name.starts_with(rules_.result_prefix)) {
    return Skip(path, "named like a result");
  }
  // Only a folder's reading removes a leftover: a file named is never removed.
  // A result this run is writing is its own work, met only as it goes.
  if (platform::IsTemporaryName(entry.name)) {
    if (platform::IsOwnTemporaryName(entry.name)) return true;
    return named ? Skip(path, "left unfinished by a run") : Leftover(folder->Get(), entry, path);
  }
  const bool link = entry.kind == platform::EntryKind::kLink;
  return visitor_.File({.path = path,
                        .folder = folder->Get(),
                        .name = entry.name,
                        .seen = entry.identity,
                        .found_in_folder = true,
                        .link = link,
                        .named = named,
                        .identity = link ? TargetOf(folder->Get(), entry.name) : entry.identity,
                        .below = below,
                        .walked = named ? nullptr : levels_.back().walked,
                        .held = folder});
}

// What a run killed outright left goes once no run can be writing it; what
// is not plainly such a leftover of the user's is only named.
bool Walker::Leftover(platform::FolderHandle folder, const platform::FolderEntry& entry,
                      const std::string& path) {
  using platform::Leftover;
  Leftover outcome = Leftover::kNotOwn;
  const platform::OsError error =
      platform::RemoveLeftover(folder, entry.name, rules_.leftover_quiet_seconds, &outcome);
  std::string detail = "not removed, as it is not a file of the user's alone";
  if (error != platform::kSuccess) {
    detail = "could not be removed";
  } else if (outcome == Leftover::kRemoved) {
    detail = "removed";
  } else if (outcome == Leftover::kRecent) {
    detail = "not removed, as it changed within the hour: a run may be writing it";
  }
  return Skip(path, "left unfinished by a run", std::move(detail));
}

}  // namespace

std::vector<NamedArgument> NamedArguments(const std::vector<std::string>& arguments) {
  std::vector<NamedArgument> named;
  for (const std::string& argument : arguments) named.push_back({argument, AskedKindOf(argument)});
  return named;
}

std::string ArgumentError(const std::vector<NamedArgument>& arguments, bool recursive) {
  if (recursive) return {};
  for (const NamedArgument& argument : arguments) {
    if (KindOf(argument) == platform::EntryKind::kFolder) {
      return argument.path + " is a folder; convert the files in it with --recursive";
    }
  }
  return {};
}

void WalkArguments(const std::vector<NamedArgument>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor) {
  Walker walker(rules, visitor);
  for (const NamedArgument& argument : arguments) {
    if (!walker.Argument(argument)) return;
  }
}

void WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules,
                   WalkVisitor& visitor) {
  std::vector<NamedArgument> unasked;
  for (const std::string& argument : arguments) unasked.push_back({argument, std::nullopt});
  WalkArguments(unasked, rules, visitor);
}
