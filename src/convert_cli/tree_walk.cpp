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

class Walker {
 public:
  Walker(const WalkRules& rules, WalkVisitor& visitor) : rules_(rules), visitor_(visitor) {}
  bool Argument(const std::string& argument);

 private:
  bool TopLink(const std::string& path);
  bool Folder(platform::FolderHandle folder, const std::string& path, const std::string& below);
  bool Entry(platform::FolderHandle folder, const platform::FolderEntry& entry,
             const std::string& path, const std::string& below);
  bool Subfolder(platform::FolderHandle folder, const platform::FolderEntry& entry,
                 const std::string& path, const std::string& below);
  bool File(platform::FolderHandle folder, const platform::FolderEntry& entry,
            const std::string& path, const std::string& below);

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
  held_.push_back(std::make_shared<const HeldFolder>(folder));
  const bool go_on = Folder(folder, argument, {});
  held_.pop_back();
  return go_on;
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
                   const std::string& path, const std::string& below) {
  switch (entry.kind) {
    case platform::EntryKind::kFolder:
      return Subfolder(folder, entry, path, below);
    case platform::EntryKind::kLink:
      if (!rules_.follow_symlinks) return Skip(path, "symbolic link");
      return File(folder, entry, path, below);
    case platform::EntryKind::kOther:
      return Skip(path, "not a regular file");
    case platform::EntryKind::kFile:
      return File(folder, entry, path, below);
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
                  const std::string& path, const std::string& below) {
  if (!rules_.result_prefix.empty() && entry.name.starts_with(rules_.result_prefix)) {
    return Skip(path, "named like a result");
  }
  if (platform::IsTemporaryName(entry.name)) return Leftover(folder, entry, path);
  return visitor_.File({.path = path,
                        .folder = folder,
                        .name = entry.name,
                        .seen = entry.identity,
                        .found_in_folder = true,
                        .link = entry.kind == platform::EntryKind::kLink,
                        .below = below,
                        .folders = folders_,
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
