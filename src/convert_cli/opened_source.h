#pragma once

#include <optional>
#include <string>

#include "convert_cli/file_inspection.h"
#include "convert_cli/file_options.h"
#include "convert_cli/owned_handles.h"
#include "convert_cli/skip_reason.h"
#include "convert_cli/source_file.h"

// A source opened once, through its folder, and checked to be the file the
// walk saw; the folder its name is in, held open for its result; in place, a
// watch for programs that open it to write. Before its result takes its
// name, it is checked through these to be unchanged. Raises EInOutError on
// a failure that is not the source's own.
class OpenedSource {
 public:
  OpenedSource(const SourceFile& file, const FileOptions& options)
      : file_(file), options_(options) {}

  // Passed over where it is no file to convert, or not the one the walk saw.
  std::optional<SkipReason> Open();
  // In place: from now on until LetGo, an open to write fails the file.
  void WatchForWriters();

  SourceKind Kind() const;
  const platform::FileStatus& Status() const { return status_; }
  platform::FileHandle Handle() const { return handle_.Get(); }
  // To the reader, which closes it.
  platform::FileHandle Release() { return handle_.Release(); }
  // The folder its name is in, and its name there.
  platform::FolderHandle Folder() const { return folder_; }
  const std::string& Name() const { return name_; }
  const platform::WriteWatch& Watch() const { return watch_.Get(); }

  // Raises SourceChangedError where the source was written, opened to write
  // or replaced since it was opened; `reader` is it as the reader holds it.
  void CheckUnchanged(platform::FileHandle reader) const;
  // Once its result has taken its name.
  void LetGo();

 private:
  std::optional<SkipReason> OpenFound();
  std::optional<SkipReason> OpenThroughLink();
  void OpenTargetFolder();
  void OpenNamed(const std::string& path);

  const SourceFile& file_;
  const FileOptions& options_;
  OwnedFile handle_;
  platform::FileStatus status_;
  platform::FolderHandle folder_ = platform::kNoFolder;
  OwnedFolder opened_folder_;
  std::string name_;
  // Whether that name is the file itself, to be found there unchanged at
  // the end; a link named on the command line is not.
  bool name_is_source_ = false;
  OwnedWatch watch_;
};
