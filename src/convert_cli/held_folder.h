#pragma once

#include <cstdint>
#include <memory>

#include "platform/folder.h"

// An open folder that stays open while anything still needs it: the walk
// while it reads the folder, and every file found in or below it until that
// file's result is put in place, which with several files converted at once
// may be after the walk has gone on.
class HeldFolder {
 public:
  explicit HeldFolder(platform::FolderHandle folder) : folder_(folder) {}
  ~HeldFolder() { platform::CloseFolder(folder_); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  platform::FolderHandle Get() const { return folder_; }

 private:
  platform::FolderHandle folder_;
};

using HeldFolderPointer = std::shared_ptr<const HeldFolder>;

// A folder the walk went through, as its copy in an output folder needs it:
// its permissions, and the folder above it, up to the one named on the
// command line. Held by the files found in and below it, it holds no
// descriptor, so that a deep tree costs memory, not open files.
// The walk makes each one non-const, so that the last owner may take its link.
struct WalkedFolder {
  // Let go one by one: a chain as long as the tree is deep would otherwise
  // take a call a folder.
  ~WalkedFolder() {
    std::shared_ptr<const WalkedFolder> next = std::move(above);
    while (next && next.use_count() == 1) {
      next = std::move(const_cast<WalkedFolder&>(*next).above);
    }
  }

  std::shared_ptr<const WalkedFolder> above;
  std::uint32_t permissions = 0;
};

using WalkedFolderPointer = std::shared_ptr<const WalkedFolder>;
