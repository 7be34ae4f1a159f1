#pragma once

#include <string_view>
#include <utility>

#include "conversion/in_out_error.h"
#include "platform/file.h"
#include "platform/folder.h"
#include "platform/write_watch.h"

// Handles a source holds while it is looked at and converted, each released
// however the work ends.

// A file opened before a reader takes it over, or for its sample alone.
class OwnedFile {
 public:
  OwnedFile() = default;
  ~OwnedFile() {
    if (file_ != platform::kNoFile) platform::CloseFile(file_);
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;
  platform::FileHandle* Put() { return &file_; }
  platform::FileHandle Get() const { return file_; }
  platform::FileHandle Release() { return std::exchange(file_, platform::kNoFile); }

 private:
  platform::FileHandle file_ = platform::kNoFile;
};

// A folder opened for one file, closed with it.
class OwnedFolder {
 public:
  OwnedFolder() = default;
  ~OwnedFolder() {
    if (folder_ != platform::kNoFolder) platform::CloseFolder(folder_);
  }
  OwnedFolder(const OwnedFolder&) = delete;
  OwnedFolder& operator=(const OwnedFolder&) = delete;
  // Closed once the file is done, where a failure is told.
  void Close(std::string_view name) {
    if (folder_ == platform::kNoFolder) return;
    CheckIo(platform::CloseFolder(std::exchange(folder_, platform::kNoFolder)), name);
  }
  platform::FolderHandle* Put() { return &folder_; }
  platform::FolderHandle Get() const { return folder_; }

 private:
  platform::FolderHandle folder_ = platform::kNoFolder;
};

// A watch for writers on a source, ended with the conversion at the latest,
// so that a writer waits no longer than it must.
class OwnedWatch {
 public:
  OwnedWatch() = default;
  ~OwnedWatch() { platform::StopWatching(watch_); }
  OwnedWatch(const OwnedWatch&) = delete;
  OwnedWatch& operator=(const OwnedWatch&) = delete;
  platform::WriteWatch* Put() { return &watch_; }
  const platform::WriteWatch& Get() const { return watch_; }
  void Stop() { platform::StopWatching(watch_); }

 private:
  platform::WriteWatch watch_;
};
