#pragma once

#include <mutex>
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
  // way; raises EInOutError when it cannot be made or opened.
  void Open(const std::string& path);
  const std::string& Path() const { return path_; }
  // What the output folder is, so that the walk passes it over.
  platform::FileIdentity Identity() const { return identity_; }

  // The open folder where the result of a file at `below` goes, its folders
  // made as needed, each with no wider permissions than its counterpart
  // among the folders walked down to `walked`, the file's own (none for a
  // file named on the command line); raises EInOutError naming the folder
  // that failed. Open for as long as it is held.
  HeldFolderPointer FolderFor(std::string_view below, const WalkedFolder* walked);

 private:
  void CloseFrom(std::size_t depth);

  std::string path_;
  platform::FileIdentity identity_;
  std::mutex lock_;
  // The folders of the last result's path: open_[0] is the output folder,
  // open_[i] is names_[i - 1] in open_[i - 1]. The walk goes folder by
  // folder, so most results reuse them.
  std::vector<HeldFolderPointer> open_;
  std::vector<std::string> names_;
};
