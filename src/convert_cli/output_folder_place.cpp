/*
 * Refuses an existing output folder that lies in a walked folder and already holds files. It
 * climbs from the output's real path to the root, comparing each folder's identity with those of
 * the folder arguments, and only on a match searches the output's own tree. Folders are only
 * opened and read, never changed.
 */
#include "convert_cli/output_folder_place.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "convert_cli/owned_handles.h"
#include "platform/folder.h"
#include "platform/path.h"

namespace {

std::optional<platform::FileIdentity> IdentityOf(const std::string& path) {
  OwnedFolder folder;
  if (platform::OpenFolder(path.c_str(), folder.Put()) != platform::kSuccess) return std::nullopt;
  platform::FileStatus status;
  if (platform::StatusOfFolder(folder.Get(), &status) != platform::kSuccess) return std::nullopt;
  return status.identity;
}

// The folder argument `output` lies in, itself included, found by what each
// folder on its real path is, whatever links and names led to either.
std::optional<std::string> WalkedFolderHolding(const std::string& output,
                                               const std::vector<std::string>& arguments) {
  // Arguments that are not folders, or cannot be opened, take no part in the comparison.
  std::vector<std::pair<platform::FileIdentity, std::string>> walked;
  for (const std::string& argument : arguments) {
    if (!platform::IsFolder(argument)) continue;
    if (auto identity = IdentityOf(argument)) walked.emplace_back(*identity, argument);
  }
  std::error_code error;
  std::filesystem::path folder = std::filesystem::canonical(output, error);
  // With argument "in" and output "in/out", the first pass looks at out, the second at in, and
  // "in" is returned as typed. If canonical fails, the loop is not entered.
  while (!error) {
    const std::optional<platform::FileIdentity> identity = IdentityOf(folder.string());
    for (const auto& [walked_identity, argument] : walked) {
      if (identity == walked_identity) return argument;
    }
    // The root is its own parent, which ends the climb.
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

// Whether anything but folders lies in `folder` or below it.
bool HoldsAFile(platform::FolderHandle folder) {
  std::vector<platform::FolderEntry> entries;
  // A folder that cannot be listed counts as holding a file, so doubt leads to refusal.
  if (platform::ListFolder(folder, &entries) != platform::kSuccess) return true;
  for (const platform::FolderEntry& entry : entries) {
    // Anything that is not a folder counts, a symbolic link included.
    if (entry.kind != platform::EntryKind::kFolder) return true;
    OwnedFolder below;
    if (platform::OpenFolderIn(folder, entry.name, below.Put()) != platform::kSuccess) return true;
    if (HoldsAFile(below.Get())) return true;
  }
  return false;
}

bool HoldsAFile(const std::string& path) {
  OwnedFolder folder;
  if (platform::OpenFolder(path.c_str(), folder.Put()) != platform::kSuccess) return true;
  return HoldsAFile(folder.Get());
}

}  // namespace

std::string OutputFolderPlaceError(const RunPlan& plan) {
  const std::string& output = plan.output_folder;
  // An output folder that does not exist yet holds nothing, so it passes.
  if (output.empty() || !plan.walk.recursive || !platform::IsFolder(output)) return {};
  const std::optional<std::string> walked = WalkedFolderHolding(output, plan.files);
  if (!walked || !HoldsAFile(output)) return {};
  return "--output-dir " + output + " lies in " + *walked +
         ", which is walked, and holds files that would be its sources; choose a folder outside "
         "it, or an empty one";
}
