#include "convert_cli/output_tree.h"

#include "conversion/in_out_error.h"
#include "platform/path.h"

namespace {

// The folder names of `below`, a path below the output folder whose last
// name is the file's, from the top down.
std::vector<std::string> FolderNames(std::string_view below) {
  std::vector<std::string> names;
  std::string_view rest = below.substr(0, platform::FileNameStart(below));
  while (!rest.empty()) {
    rest.remove_suffix(1);  // the delimiter
    const std::size_t start = platform::FileNameStart(rest);
    names.insert(names.begin(), std::string(rest.substr(start)));
    rest = rest.substr(0, start);
  }
  return names;
}

}  // namespace

OutputTree::~OutputTree() { CloseFrom(0); }

void OutputTree::Open(const std::string& path, bool dry_run) {
  path_ = path;
  if (dry_run && !platform::IsFolder(path)) return;
  platform::FolderHandle folder = platform::kNoFolder;
  CheckIo(dry_run ? platform::OpenFolder(path.c_str(), &folder)
                  : platform::OpenMadeFolder(path, &folder),
          path);
  open_.push_back(std::make_shared<const HeldFolder>(folder));
  platform::FileStatus status;
  CheckIo(platform::StatusOfFolder(folder, &status), path);
  identity_ = status.identity;
}

void OutputTree::CloseFrom(std::size_t depth) {
  while (open_.size() > depth) open_.pop_back();
  if (names_.size() > (depth == 0 ? 0 : depth - 1)) names_.resize(depth == 0 ? 0 : depth - 1);
}

HeldFolderPointer OutputTree::FolderFor(std::string_view below,
                                        std::span<const platform::FolderHandle> models) {
  const std::lock_guard<std::mutex> held(lock_);
  const std::vector<std::string> names = FolderNames(below);
  std::size_t kept = 0;
  while (kept < names.size() && kept < names_.size() && names[kept] == names_[kept]) ++kept;
  CloseFrom(kept + 1);
  std::string shown = path_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    shown = platform::PathInFolder(shown, names[i]);
    if (i < kept) continue;
    const platform::FolderHandle model =
        i + 1 < models.size() ? models[i + 1] : platform::kNoFolder;
    CheckIo(platform::MakeFolderIn(open_.back()->Get(), names[i], model), shown);
    platform::FolderHandle folder = platform::kNoFolder;
    CheckIo(platform::OpenFolderIn(open_.back()->Get(), names[i], &folder), shown);
    open_.push_back(std::make_shared<const HeldFolder>(folder));
    names_.push_back(names[i]);
  }
  return open_.back();
}
