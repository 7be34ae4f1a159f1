#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert_cli/held_folder.h"
#include "platform/file.h"
#include "platform/folder.h"

// The output folder and the folders made below it, in the shape of the
// folders walked. Each is made and opened through its parent, never through
// a link: a link planted inside the output folder is met, not followed, and
// the file whose result would go there fails. Files converted at once may
// ask for their folders at once.
class OutputTree {
 public:
  OutputTree() = default;
  ~OutputTree();
  OutputTree(const OutputTree&) = delete;
  OutputTree& operator=(const OutputTree&) = delete;

  // Makes the folder at `path`, as the user named it, and the folders on its
  // way; raises EInOutError when it cannot be made or opened. A dry run
  // makes nothing: a folder not there yet is only named. Of the folders
  // below it, no more than `folders_kept_open` are kept open for later
  // results.
  void Open(const std::string& path, bool dry_run = false, std::size_t folders_kept_open = 1024);
  const std::string& Path() const { return path_; }
  // What the output folder is, so that the walk passes it over; none where
  // a dry run found none.
  std::optional<platform::FileIdentity> Identity() const { return identity_; }

  // The open folder where the result of a file at `below` goes, its folders
  // made as needed, each with no wider permissions than its counterpart
  // among the folders walked down to `walked`, the file's own (none for a
  // file named on the command line); raises EInOutError naming the folder
  // that failed. Open for as long as it is held.
  HeldFolderPointer FolderFor(std::string_view below, const WalkedFolder* walked);

  // The file at `below` has had its turn, put in place or failed: the
  // folders on its way stay, as they would have had the run converted one
  // file at a time.
  void Claim(std::string_view below);
  // The run is over: the folders it made for files converted ahead of their
  // turn, whose results were given up, go again where still empty, so that
  // converting several at once leaves what converting one at a time does.
  // A folder the run did not make, or that holds anything, stays.
  void RemoveUnclaimed();

 private:
  // A folder this run made: the first `count` of its file's folder names.
  struct MadeFolder {
    std::size_t count = 0;
    platform::FileIdentity identity = {};
  };
  // The folders one file made, ahead of its turn, and its folder names.
  struct MadeAhead {
    std::vector<std::string> names;
    std::vector<MadeFolder> made;
  };

  void CloseFrom(std::size_t depth);
  HeldFolderPointer NearestOpen(std::size_t shared);
  platform::OsError MakeIn(HeldFolderPointer& folder, const std::vector<std::string>& names,
                           std::size_t index, const std::uint32_t* model, MadeAhead& ahead);
  void RemoveIfUnchanged(const std::vector<std::string>& all_names, const MadeFolder& made);
  std::string Shown(const std::vector<std::string>& names, std::size_t count) const;

  std::string path_;
  std::optional<platform::FileIdentity> identity_;
  std::mutex lock_;
  // The folders of the last result's path: open_[0] is the output folder,
  // open_[i] is names_[i - 1] in open_[i - 1]. The walk goes folder by
  // folder, so most results reuse them.
  // The first of them are kept open, and the last result's own; the others
  // stay open for as long as the files whose results go there hold them, and
  // are opened again through the nearest one still open when needed, so that
  // a deep tree costs no descriptor a level.
  std::vector<std::weak_ptr<const HeldFolder>> open_;
  std::vector<std::string> names_;
  std::vector<HeldFolderPointer> kept_;
  HeldFolderPointer last_;
  std::size_t folders_kept_open_ = 1;
  // The folders this run made that no file whose turn came has needed, with
  // what each was when made, for each file that made them: only files under
  // way have any, so this stays as small as the paths of the files under way.
  std::vector<MadeAhead> unclaimed_;
};
