#include "convert_cli/tree_walk.h"

#include <algorithm>
#include <filesystem>

#include "convert_cli/command_line.h"
#include "platform/folder.h"
#include "platform/leftover.h"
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

class Walker {
 public:
  Walker(const WalkRules& rules, WalkVisitor& visitor) : rules_(rules), visitor_(visitor) {}
  bool Argument(const std::string& argument);

 private:
  bool Named(const std::string& path, platform::EntryKind kind);
  bool NamedIn(platform::FolderHandle folder, const std::string& name, const std::string& path);
  bool ByPath(const std::string& path);
  bool Folder(platform::FolderHandle folder, const std::string& path, const std::string& below);
  bool Entry(platform::FolderHandle folder, const platform::FolderEntry& entry,
             const std::string& path, const std::string& below, bool named = false);
  bool Subfolder(platform::FolderHandle folder, const platform::FolderEntry& entry,
                 const std::string& path, const std::string& below);
  bool File(platform::FolderHandle folder, const platform::FolderEntry& entry,
            const std::string& path, const std::string& below, bool named);

  bool Leftover(platform::FolderHandle folder, const platform::FolderEntry& entry,
                const std::string& path);

  bool Skip(const std::string& path, std::string reason, std::string detail = {}) {
    visitor_.Skip(path, {.text = std::move(reason), .detail = std::move(detail)});
    return true;
  }

  const WalkRules& rules_;
  WalkVisitor& visitor_;
  // The open folders from the folder argument down to the one being read,
  // each held by the files found below it too.
  std::vector<platform::FolderHandle> folders_;
  std::vector<HeldFolderPointer> held_;
};

bool Walker::Argument(const std::string& argument) {
  if (argument == kStandardStreams) {
    return visitor_.File(
        {.path = argument, .named = true, .standard_streams = true, .below = argument});
  }
  const platform::EntryKind kind = KindOf(argument);
  if (kind != platform::EntryKind::kFolder) {
    return rules_.named_as_found ? Named(argument, kind) : ByPath(argument);
  }
  platform::FolderHandle folder = platform::kNoFolder;
  if (platform::OsError error = platform::OpenFolder(argument.c_str(), &folder)) {
    return visitor_.Failure(argument, error);
  }
  held_.push_back(std::make_shared<const HeldFolder>(folder));
  const bool go_on = Folder(folder, argument, {});
  held_.pop_back();
  return go_on;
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
  held_.push_back(std::make_shared<const HeldFolder>(folder));
  const bool go_on = NamedIn(folder, NameOf(target), path);
  held_.pop_back();
  return go_on;
}

bool Walker::NamedIn(platform::FolderHandle folder, const std::string& name,
                     const std::string& path) {
  platform::FileStatus status;
  if (platform::StatusIn(folder, name, &status) != platform::kSuccess ||
      status.kind == platform::EntryKind::kOther || status.kind == platform::EntryKind::kFolder) {
    return ByPath(path);
  }
  return Entry(folder, {name, status.kind, status.identity}, path, NameOf(path), true);
}

bool Walker::ByPath(const std::string& path) {
  return visitor_.File({.path = path, .name = path, .named = true, .below = NameOf(path)});
}

// Sorted by name, byte for byte, so that a run goes the same way every time.
bool Walker::Folder(platform::FolderHandle folder, const std::string& path,
                    const std::string& below) {
  std::vector<platform::FolderEntry> entries;
  if (platform::OsError error = platform::ListFolder(folder, &entries)) {
    return visitor_.Failure(path, error);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  folders_.push_back(folder);
  bool go_on = true;
  for (const platform::FolderEntry& entry : entries) {
    go_on = Entry(folder, entry, platform::PathInFolder(path, entry.name),
                  platform::PathInFolder(below, entry.name));
    if (!go_on) break;
  }
  folders_.pop_back();
  return go_on;
}

bool Walker::Entry(platform::FolderHandle folder, const platform::FolderEntry& entry,
                   const std::string& path, const std::string& below, bool named) {
  switch (entry.kind) {
    case platform::EntryKind::kFolder:
      return Subfolder(folder, entry, path, below);
    case platform::EntryKind::kLink:
      if (!rules_.follow_symlinks) return Skip(path, "symbolic link");
      return File(folder, entry, path, below, named);
    case platform::EntryKind::kOther:
      return Skip(path, "not a regular file");
    case platform::EntryKind::kFile:
      return File(folder, entry, path, below, named);
  }
  return true;
}

// Opened through its parent and never through a link, whatever was swapped
// in since the listing: the walk cannot be led out of the tree.
bool Walker::Subfolder(platform::FolderHandle folder, const platform::FolderEntry& entry,
                       const std::string& path, const std::string& below) {
  if (rules_.output_folder == entry.identity) return Skip(path, "output folder");
  platform::FolderHandle subfolder = platform::kNoFolder;
  switch (const platform::OsError error = platform::OpenFolderIn(folder, entry.name, &subfolder)) {
    case platform::kSuccess:
      break;
    case platform::kErrorStoppedOnSymlink:
      return Skip(path, "symbolic link");
    case platform::kErrorNotAFolder:
      return Skip(path, "no longer a folder");
    case platform::kErrorFileNotFound:
      return Skip(path, "no longer there");
    default:
      return visitor_.Failure(path, error);
  }
  held_.push_back(std::make_shared<const HeldFolder>(subfolder));
  const bool go_on = Folder(subfolder, path, below);
  held_.pop_back();
  return go_on;
}

bool Walker::File(platform::FolderHandle folder, const platform::FolderEntry& entry,
                  const std::string& path, const std::string& below, bool named) {
  if (!rules_.result_prefix.empty() && entry.name.starts_with(rules_.result_prefix)) {
    return Skip(path, "named like a result");
  }
  // Only a folder's reading removes a leftover: a file named is never removed.
  // A result this run is writing is its own work, met only as it goes.
  if (platform::IsTemporaryName(entry.name)) {
    if (platform::IsOwnTemporaryName(entry.name)) return true;
    return named ? Skip(path, "left unfinished by a run") : Leftover(folder, entry, path);
  }
  const bool link = entry.kind == platform::EntryKind::kLink;
  return visitor_.File({.path = path,
                        .folder = folder,
                        .name = entry.name,
                        .seen = entry.identity,
                        .found_in_folder = true,
                        .link = link,
                        .named = named,
                        .identity = link ? TargetOf(folder, entry.name) : entry.identity,
                        .below = below,
                        .folders = named ? std::span<const platform::FolderHandle>() : folders_,
                        .held = held_});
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
