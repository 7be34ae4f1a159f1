/*
 * Turns the arguments of a run into the list of files to convert, going depth first through
 * folders. WalkArguments sorts each argument by its kind and hands folders to a Walker, whose
 * Folder and Entry call each other down the tree until a name is taken or skipped with a reason.
 * The results gather in one FileWalk, where `files` and `below` grow together, so that the same
 * index means the same file in both. A usage error ends the walk at once, with the files of
 * earlier arguments still listed.
 */
#include "convert_cli/file_walk.h"

#include <algorithm>
#include <filesystem>

#include "conversion/file_sample.h"
#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "detection/text_detection.h"
#include "platform/folder.h"
#include "platform/path.h"

namespace {

platform::EntryKind KindOf(const std::string& path) {
  platform::EntryKind kind = platform::EntryKind::kOther;
  if (platform::KindOfPath(path.c_str(), &kind) != platform::kSuccess) {
    return platform::EntryKind::kFile;  // missing: its conversion says so
  }
  return kind;
}

// The output folder may not be there yet, nor named as the walk names it.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  // Resolved first, so that "sub/../out" and "out" compare equal where "sub" is a plain folder.
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

std::string NameOf(const std::string& path) { return path.substr(platform::FileNameStart(path)); }

class Walker {
 public:
  Walker(const WalkRules& rules, FileWalk& walk) : rules_(rules), walk_(walk) {}
  void Folder(const std::string& path, const std::string& below = {});
  void Link(const std::string& path, const std::string& below);

 private:
  void Entry(const std::string& path, const std::string& below, const platform::FolderEntry& entry);
  void File(const std::string& path, std::string_view name, const std::string& below);

  void Skip(const std::string& path, std::string reason) {
    walk_.skipped.push_back({path, std::move(reason)});
  }

  const WalkRules& rules_;
  FileWalk& walk_;
};

// Sorted by name, byte for byte, so that a run goes the same way every time.
void Walker::Folder(const std::string& path, const std::string& below) {
  // Tested at each level, so that an output folder inside a source folder is passed over with
  // everything below it.
  if (!rules_.output_folder.empty() && SameFolder(path, rules_.output_folder)) {
    return Skip(path, "output folder");
  }
  std::vector<platform::FolderEntry> entries;
  // An unreadable folder costs only itself: it is noted, and the walk goes on with its siblings.
  if (platform::OsError error = platform::ListFolder(path.c_str(), &entries)) {
    Skip(path, "unreadable folder (" + IoErrorMessage(error) + ")");
    return;
  }
  // Subfolders are walked at their place among the files: with a.txt, b and c.txt, what b holds
  // comes between the two files.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const platform::FolderEntry& entry : entries) {
    Entry(platform::PathInFolder(path, entry.name), platform::PathInFolder(below, entry.name),
          entry);
  }
}

void Walker::Entry(const std::string& path, const std::string& below,
                   const platform::FolderEntry& entry) {
  switch (entry.kind) {
    case platform::EntryKind::kFolder:
      Folder(path, below);
      return;
    case platform::EntryKind::kLink:
      Link(path, below);
      return;
    case platform::EntryKind::kOther:
      Skip(path, "not a regular file");
      return;
    case platform::EntryKind::kFile:
      File(path, entry.name, below);
      return;
  }
}

// Followed, a link stands for the file it leads to, wherever that is; a link
// to a folder is never followed, so no walk goes round in a circle.
void Walker::Link(const std::string& path, const std::string& below) {
  if (!rules_.follow_symlinks) return Skip(path, "symbolic link");
  std::error_code error;
  // Follows a whole chain of links, and fails where its end is missing.
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return Skip(path, "broken symbolic link");
  if (KindOf(target.string()) != platform::EntryKind::kFile) {
    return Skip(path, "symbolic link to no file");
  }
  // The prefix is tested on the target's own name, while `below` keeps the link's place in the
  // tree.
  File(target.string(), target.filename().string(), below);
}

// A file that cannot be read is taken all the same: its conversion then
// says what is wrong with it.
void Walker::File(const std::string& path, std::string_view name, const std::string& below) {
  // Every name starts with an empty prefix, so without the first test no file would be taken.
  if (!rules_.result_prefix.empty() && name.starts_with(rules_.result_prefix)) {
    Skip(path, "named like a result");
    return;
  }
  try {
    const std::string sample = ReadFileSample(path, false, kBinaryCheckSize);
    // Comes before the binary check, whose `force` must not let UTF-16 through, and gives the more
    // exact reason for text full of NULs.
    if (Utf16PageOf(sample) != 0) return Skip(path, "UTF-16");
    if (!rules_.force && LooksBinary(sample)) return Skip(path, "binary");
  } catch (const EInOutError&) {
  }
  walk_.files.push_back(path);
  walk_.below.push_back(below);
}

}  // namespace

FileWalk WalkArguments(const std::vector<std::string>& arguments, const WalkRules& rules) {
  FileWalk walk;
  Walker walker(rules, walk);
  for (const std::string& argument : arguments) {
    const platform::EntryKind kind =
        argument == kStandardStreams ? platform::EntryKind::kFile : KindOf(argument);
    if (rules.skip_links_at_top && kind == platform::EntryKind::kLink) {
      walker.Link(argument, NameOf(argument));
    } else if (kind != platform::EntryKind::kFolder) {
      // A file named outright is taken without the prefix, UTF-16 and binary checks that found
      // files go through.
      walk.files.push_back(argument);
      walk.below.push_back(NameOf(argument));
    } else if (rules.recursive) {
      walker.Folder(argument);
    } else {
      walk.usage_error = argument + " is a folder; convert the files in it with --recursive";
      return walk;
    }
  }
  return walk;
}
