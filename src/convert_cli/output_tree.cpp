#include "convert_cli/output_tree.h"

#include <algorithm>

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
    names.emplace_back(rest.substr(start));
    rest = rest.substr(0, start);
  }
  std::reverse(names.begin(), names.end());  // not inserted at the front: a deep path is long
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

OutputTree::~OutputTree() {
  last_.reset();
  CloseFrom(0);
}

void OutputTree::Open(const std::string& path, bool dry_run, std::size_t folders_kept_open) {
  path_ = path;
  folders_kept_open_ = std::max<std::size_t>(folders_kept_open, 1);
  if (dry_run && !platform::IsFolder(path)) return;
  platform::FolderHandle folder = platform::kNoFolder;
  CheckIo(dry_run ? platform::OpenFolder(path.c_str(), &folder)
                  : platform::OpenMadeFolder(path, &folder),
          path);
  kept_.push_back(std::make_shared<const HeldFolder>(folder));
  open_.push_back(kept_.back());
  platform::FileStatus status;
  CheckIo(platform::StatusOfFolder(folder, &status), path);
  identity_ = status.identity;
}

void OutputTree::CloseFrom(std::size_t depth) {
  if (kept_.size() > depth) kept_.resize(depth);
  if (open_.size() > depth) open_.resize(depth);
  if (names_.size() > (depth == 0 ? 0 : depth - 1)) names_.resize(depth == 0 ? 0 : depth - 1);
}

// The deepest folder the last result's path shares with the next, or above
// it the deepest still open; those below are let go.
HeldFolderPointer OutputTree::NearestOpen(std::size_t shared) {
  std::size_t depth = shared + 1;
  HeldFolderPointer folder = open_[depth - 1].lock();
  while (!folder) folder = open_[--depth - 1].lock();
  CloseFrom(depth);
  return folder;
}

// `names[index]` in `folder`, made afresh or found made, and never reached
// through a link, takes the place of `folder`. One made afresh is noted in
// `ahead`, to go again if no file whose turn comes needs it.
platform::OsError OutputTree::MakeIn(HeldFolderPointer& folder,
                                     const std::vector<std::string>& names, std::size_t index,
                                     const std::uint32_t* model, MadeAhead& ahead) {
  const platform::FolderHandle parent = folder->Get();
  const std::string& name = names[index];
  bool made_here = false;
  if (platform::OsError error =
          platform::MakeFolderLikeIn(parent, name, model ? *model : 0777, &made_here)) {
    return error;
  }
  platform::FolderHandle made = platform::kNoFolder;
  if (platform::OsError error = platform::OpenFolderIn(parent, name, &made)) return error;
  folder = std::make_shared<const HeldFolder>(made);
  platform::FileStatus status;
  if (made_here && platform::StatusOfFolder(made, &status) == platform::kSuccess) {
    ahead.made.push_back({index + 1, status.identity});
  }
  open_.push_back(folder);
  names_.push_back(name);
  if (kept_.size() < folders_kept_open_) kept_.push_back(folder);
  return platform::kSuccess;
}

// The path of the first `count` of `names`, for a message: built only then,
// as it is as long as the tree is deep.
std::string OutputTree::Shown(const std::vector<std::string>& names, std::size_t count) const {
  std::string shown = path_;
  for (std::size_t i = 0; i < count; ++i) shown = platform::PathInFolder(shown, names[i]);
  return shown;
}

HeldFolderPointer OutputTree::FolderFor(std::string_view below, const WalkedFolder* walked) {
  const std::lock_guard<std::mutex> held(lock_);
  const std::vector<std::string> names = FolderNames(below);
  const std::vector<std::uint32_t> models = PermissionsDownTo(walked);
  std::size_t shared = 0;
  while (shared < names.size() && shared < names_.size() && names[shared] == names_[shared]) {
    ++shared;
  }
  HeldFolderPointer folder = NearestOpen(shared);
  MadeAhead ahead;
  for (std::size_t i = names_.size(); i < names.size(); ++i) {
    const std::uint32_t* model = i + 1 < models.size() ? &models[i + 1] : nullptr;
    const platform::OsError error = MakeIn(folder, names, i, model, ahead);
    if (!ahead.made.empty() && (error != platform::kSuccess || i + 1 == names.size())) {
      ahead.names = names;
      unclaimed_.push_back(std::move(ahead));
    }
    if (error != platform::kSuccess) throw EInOutError(error, Shown(names, i + 1));
  }
  last_ = folder;
  return folder;
}

// Only the files under way made folders not claimed yet, so this looks at a
// few records, each as long as its path.
void OutputTree::Claim(std::string_view below) {
  const std::lock_guard<std::mutex> held(lock_);
  if (unclaimed_.empty()) return;
  const std::vector<std::string> names = FolderNames(below);
  for (MadeAhead& ahead : unclaimed_) {
    const auto end = std::min(names.size(), ahead.names.size());
    const auto shared = static_cast<std::size_t>(
        std::mismatch(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(end),
                      ahead.names.begin())
            .first -
        names.begin());
    std::erase_if(ahead.made, [&](const MadeFolder& made) { return made.count <= shared; });
  }
  std::erase_if(unclaimed_, [](const MadeAhead& ahead) { return ahead.made.empty(); });
}

// Deepest first, so that a folder emptied of its own made folders goes too.
void OutputTree::RemoveUnclaimed() {
  const std::lock_guard<std::mutex> held(lock_);
  last_.reset();
  std::vector<std::pair<const MadeAhead*, const MadeFolder*>> folders;
  for (const MadeAhead& ahead : unclaimed_) {
    for (const MadeFolder& made : ahead.made) folders.emplace_back(&ahead, &made);
  }
  std::sort(folders.begin(), folders.end(),
            [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
  for (const auto& [ahead, made] : folders) RemoveIfUnchanged(ahead->names, *made);
  unclaimed_.clear();
}

// Reached from the output folder through no link, and removed only if it is
// still the folder made, and empty; else it stays, and nothing is said.
void OutputTree::RemoveIfUnchanged(const std::vector<std::string>& all_names,
                                   const MadeFolder& made) {
  if (kept_.empty()) return;
  const std::vector<std::string> names(all_names.begin(),
                                       all_names.begin() + static_cast<std::ptrdiff_t>(made.count));
  const platform::FileIdentity& identity = made.identity;
  HeldFolderPointer parent = kept_.front();
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    platform::FolderHandle next = platform::kNoFolder;
    if (platform::OpenFolderIn(parent->Get(), names[i], &next) != platform::kSuccess) return;
    parent = std::make_shared<const HeldFolder>(next);
  }
  platform::FileStatus status;
  if (platform::StatusIn(parent->Get(), names.back(), &status) != platform::kSuccess) return;
  if (status.kind != platform::EntryKind::kFolder || status.identity != identity) return;
  platform::RemoveEmptyFolderIn(parent->Get(), names.back());
}
