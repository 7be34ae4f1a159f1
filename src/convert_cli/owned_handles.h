#pragma once

#include <string_view>
#include <utility>

#include "conversion/in_out_error.h"
#include "platform/file.h"
#include "platform/folder.h"
#include "platform/write_watch.h"

// Handles a source holds while it is looked at and converted, each released
// however the work ends.

// A handle of the platform's, closed when it goes unless released first.
template <typename Handle, Handle kNone, platform::OsError (*kClose)(Handle)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  ~OwnedHandle() {
    if (handle_ != kNone) kClose(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  Handle* Put() { return &handle_; }
  Handle Get() const { return handle_; }
  Handle Release() { return std::exchange(handle_, kNone); }

 private:
  Handle handle_ = kNone;
};

// A file opened before a reader takes it over, or for its sample alone.
using OwnedFile = OwnedHandle<platform::FileHandle, platform::kNoFile, platform::CloseFile>;

// A folder opened for one file, closed with it.
class OwnedFolder
    : public OwnedHandle<platform::FolderHandle, platform::kNoFolder, platform::CloseFolder> {
 public:
  // Closed once the file is done, where a failure is told.
  void Close(std::string_view name) {
    if (Get() != platform::kNoFolder) CheckIo(platform::CloseFolder(Release()), name);
  }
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
