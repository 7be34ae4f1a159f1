#pragma once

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
