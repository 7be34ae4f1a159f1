#include "convert_cli/output_tree.h"

#include <filesystem>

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

// The permissions of the folders walked from the argument down to `walked`.
std::vector<std::uint32_t> PermissionsDownTo(const WalkedFolder* walked) {
  std::vector<std::uint32_t> permissions;
  for (; walked != nullptr; walked = walked->above.get())
    permissions.push_back(walked->permissions);
  return {permissions.rbegin(), permissions.rend()};
}

}  // namespace

OutputTree::~OutputTree() { CloseFrom(0); }

void OutputTree::Open(const std::string& path) {
  path_ = path;
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  platform::FolderHandle folder = platform::kNoFolder;
  CheckIo(platform::OpenFolder(path.c_str(), &folder), path);
  open_.push_back(std::make_shared<const HeldFolder>(folder));
  platform::FileStatus status;
  CheckIo(platform::StatusOfFolder(folder, &status), path);
  identity_ = status.identity;
}

void OutputTree::CloseFrom(std::size_t depth) {
  while (open_.size() > depth) open_.pop_back();
  if (names_.size() > (depth == 0 ? 0 : depth - 1)) names_.resize(depth == 0 ? 0 : depth - 1);
}

HeldFolderPointer OutputTree::FolderFor(std::string_view below, const WalkedFolder* walked) {
  const std::lock_guard<std::mutex> held(lock_);
  const std::vector<std::string> names = FolderNames(below);
  const std::vector<std::uint32_t> models = PermissionsDownTo(walked);
  std::size_t kept = 0;
  while (kept < names.size() && kept < names_.size() && names[kept] == names_[kept]) ++kept;
  CloseFrom(kept + 1);
  std::string shown = path_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    shown = platform::PathInFolder(shown, names[i]);
    if (i < kept) continue;
    const platform::FolderHandle parent = open_.back()->Get();
    CheckIo(i + 1 < models.size() ? platform::MakeFolderLikeIn(parent, names[i], models[i + 1])
                                  : platform::MakeFolderIn(parent, names[i]),
            shown);
    platform::FolderHandle folder = platform::kNoFolder;
    CheckIo(platform::OpenFolderIn(open_.back()->Get(), names[i], &folder), shown);
    open_.push_back(std::make_shared<const HeldFolder>(folder));
    names_.push_back(names[i]);
  }
  return open_.back();
}
