#include "convert_cli/opened_source.h"

#include "conversion/in_out_error.h"
#include "convert_cli/conversion_errors.h"
#include "platform/path.h"

namespace {

std::string FolderOf(std::string_view path) {
  const std::size_t name_start = platform::FileNameStart(path);
  return name_start == 0 ? std::string(".") : std::string(path.substr(0, name_start));
}

}  // namespace

std::optional<SkipReason> OpenedSource::Open() {
  if (file_.standard_streams) return std::nullopt;
  if (file_.link) return OpenThroughLink();
  if (file_.found_in_folder) return OpenFound();
  OpenNamed(file_.name);
  return std::nullopt;
}

// Whatever was swapped in since the folder was read is passed over: a link
// is not followed, a FIFO not waited for, a device not read.
std::optional<SkipReason> OpenedSource::OpenFound() {
  folder_ = file_.folder;
  name_ = file_.name;
  name_is_source_ = true;
  switch (const platform::OsError error = platform::OpenFileIn(
              folder_, name_, platform::LinkRule::kRefuse, handle_.Put(), &status_)) {
    case platform::kSuccess:
      break;
    case platform::kErrorStoppedOnSymlink:
      return SkipReason{"symbolic link"};
    case platform::kErrorFileNotFound:
      return SkipReason{"no longer there"};
    default:
      throw EInOutError(error, file_.path);
  }
  if (status_.kind != platform::EntryKind::kFile) return SkipReason{"not a regular file"};
  if (status_.identity != *file_.seen) return SkipReason{"replaced since its folder was read"};
  return std::nullopt;
}

// A link found in a folder leads out of the tree only to a file its owner
// owns too; the file is then converted where it lies.
std::optional<SkipReason> OpenedSource::OpenThroughLink() {
  const platform::OsError error = platform::OpenFileIn(
      file_.folder, file_.name, platform::LinkRule::kFollow, handle_.Put(), &status_);
  if (error == platform::kErrorFileNotFound) return SkipReason{"broken symbolic link"};
  if (error != platform::kSuccess) throw EInOutError(error, file_.path);
  if (status_.kind != platform::EntryKind::kFile) return SkipReason{"symbolic link to no file"};
  if (status_.identity != file_.identity) return SkipReason{"replaced since its folder was read"};
  if (!platform::LinkMayBeFollowed(file_.folder, file_.name, handle_.Get())) {
    return SkipReason{"symbolic link to another owner's file"};
  }
  OpenTargetFolder();
  return std::nullopt;
}

// The folder the open file lies in, as the system names it now.
void OpenedSource::OpenTargetFolder() {
  std::string target;
  CheckIo(platform::PathOfFile(handle_.Get(), &target), file_.path);
  CheckIo(platform::OpenFolder(FolderOf(target).c_str(), opened_folder_.Put()), file_.path);
  folder_ = opened_folder_.Get();
  name_ = target.substr(platform::FileNameStart(target));
  name_is_source_ = true;
}

// A file named on the command line is opened as the user named it; its
// folder is opened too, for the result.
void OpenedSource::OpenNamed(const std::string& path) {
  CheckIo(platform::OpenFileForReading(path.c_str(), handle_.Put()), file_.path);
  CheckIo(platform::StatusOfFile(handle_.Get(), &status_), file_.path);
  const platform::OsError error =
      platform::OpenFolder(FolderOf(path).c_str(), opened_folder_.Put());
  if (error == platform::kErrorFileNotFound) throw EInOutError(platform::kErrorPathNotFound, path);
  CheckIo(error, file_.path);
  folder_ = opened_folder_.Get();
  name_ = path.substr(platform::FileNameStart(path));
  name_is_source_ = options_.place == ResultPlace::kInPlace;
}

// In place, a program that opens the source to write while it is converted
// would write into the file its result replaces: from here until the result
// has taken its name, such an open fails the file, as a change does. One
// that has it open for writing already fails it at once. Taken before the
// first read, so that what is read is what the watch guards.
void OpenedSource::WatchForWriters() {
  if (options_.place != ResultPlace::kInPlace || options_.dry_run) return;
  if (status_.kind != platform::EntryKind::kFile) return;
  CheckIo(platform::WatchForWriters(handle_.Get(), watch_.Put()), file_.path);
}

// Standard input, or a FIFO or device named: read as it comes.
SourceKind OpenedSource::Kind() const {
  if (file_.standard_streams) return SourceKind::kStandardInput;
  if (status_.kind != platform::EntryKind::kFile) return SourceKind::kStream;
  return SourceKind::kDiskFile;
}

// The name must still be the file that was read, as it was read: a program
// that wrote to it, opened it to write or saved another file under its name
// meanwhile keeps its work.
void OpenedSource::CheckUnchanged(platform::FileHandle reader) const {
  if (status_.kind != platform::EntryKind::kFile) return;
  if (platform::OpenedForWriting(watch_.Get())) throw SourceChangedError();
  platform::FileStatus now;
  const platform::OsError error = name_is_source_ ? platform::StatusIn(folder_, name_, &now)
                                                  : platform::StatusOfFile(reader, &now);
  if (error == platform::kErrorFileNotFound) throw SourceChangedError();
  CheckIo(error, file_.path);
  if (now.identity != status_.identity || now.size != status_.size ||
      now.modified != status_.modified) {
    throw SourceChangedError();
  }
}

void OpenedSource::LetGo() {
  watch_.Stop();
  opened_folder_.Close(file_.path);
}
