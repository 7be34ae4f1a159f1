/*
 * Opens, lists and makes folders, and looks up, opens and removes the entries in them, mostly by a
 * name relative to a folder already open. A FolderHandle is a file descriptor: the opening
 * functions hand one to the caller, who passes it to the others and gives it back with
 * CloseFolder. Handles are written only on success. Where a link is refused, the system's error
 * may not say so, and a second look at the entry then decides which error the caller gets.
 */
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/file_status.h"
#include "platform/posix/os_error_posix.h"
#include "platform/posix/system_calls.h"

namespace platform {
namespace {

// Enough for a few hundred names a call.
constexpr std::size_t kListingBufferSize = 32 * 1024;

int Fd(FolderHandle folder) { return static_cast<int>(folder); }

// A string_view need not end in a null byte, which the system calls need.
std::string NameString(std::string_view name) { return std::string(name); }

EntryKind KindOfType(unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::kFile;
    case DT_DIR:
      return EntryKind::kFolder;
    case DT_LNK:
      return EntryKind::kLink;
    default:
      // DT_UNKNOWN ends up here too; AddEntry then replaces the kind with what the entry's status
      // says.
      return EntryKind::kOther;
  }
}

bool IsDotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// A file system that does not say an entry's kind in the listing is asked;
// an entry gone meanwhile is left out.
OsError AddEntry(FolderHandle folder, std::uint64_t device, const dirent64& entry,
                 std::vector<FolderEntry>* entries) {
  // The listing gives an inode number but no device, so the folder's own device completes the
  // identity.
  FolderEntry listed{entry.d_name, KindOfType(entry.d_type), {device, entry.d_ino}};
  if (entry.d_type == DT_UNKNOWN) {
    FileStatus status;
    const OsError error = StatusIn(folder, listed.name, &status);
    if (error == kErrorFileNotFound) return kSuccess;
    if (error != kSuccess) return error;
    listed.kind = status.kind;
    listed.identity = status.identity;
  }
  entries->push_back(std::move(listed));
  return kSuccess;
}

OsError AddEntries(FolderHandle folder, std::uint64_t device, const char* listing, std::size_t size,
                   std::vector<FolderEntry>* entries) {
  for (std::size_t offset = 0; offset < size;) {
    const auto* entry = reinterpret_cast<const dirent64*>(listing + offset);
    // Records differ in length, and d_reclen leads to the next one: records of 24 and 32 bytes are
    // read at offsets 0 and 24, and the loop ends at 56. The step comes before the `continue`, or
    // "." would be read for ever.
    offset += entry->d_reclen;
    if (IsDotOrDotDot(entry->d_name)) continue;
    if (OsError error = AddEntry(folder, device, *entry, entries)) return error;
  }
  return kSuccess;
}

}  // namespace

OsError OpenFolder(const char* path, FolderHandle* folder) {
  int fd = -1;
  // Without O_NOFOLLOW, a link to a folder is followed here, unlike in OpenNamedFolder.
  if (OsError error = Calls().open_at(AT_FDCWD, path, O_RDONLY | O_DIRECTORY, 0, &fd)) {
    return ErrorOnPath(error, path);
  }
  *folder = fd;
  return kSuccess;
}

// O_DIRECTORY with O_NOFOLLOW refuses a link as no folder (a trailing slash
// still follows it, as the user asked); which it was is asked only then.
OsError OpenNamedFolder(const char* path, FolderHandle* folder) {
  int fd = -1;
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
  const OsError error = Calls().open_at(AT_FDCWD, path, flags, 0, &fd);
  // ENOTDIR, which OsErrorFromErrno turns into kErrorPathNotFound, stands for a link and for a
  // plain file alike. If the second look fails or finds no link, the first error stands.
  if (error == kErrorPathNotFound) {
    EntryKind kind = EntryKind::kOther;
    if (KindOfPath(path, &kind) == kSuccess && kind == EntryKind::kLink) {
      return kErrorStoppedOnSymlink;
    }
  }
  if (error != kSuccess) return ErrorOnPath(error, path);
  *folder = fd;
  return kSuccess;
}

// O_DIRECTORY with O_NOFOLLOW refuses a link as no folder; which it was is
// asked only then.
OsError OpenFolderIn(FolderHandle parent, std::string_view name, FolderHandle* folder) {
  int fd = -1;
  const std::string entry = NameString(name);
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
  const OsError error = Calls().open_at(Fd(parent), entry.c_str(), flags, 0, &fd);
  if (error == kErrorPathNotFound) {
    FileStatus status;
    const bool link =
        StatusIn(parent, name, &status) == kSuccess && status.kind == EntryKind::kLink;
    // The parent is already open and `name` is a single entry, so what is no link is reported as
    // kErrorNotAFolder, not as a path that was not found.
    return link ? kErrorStoppedOnSymlink : kErrorNotAFolder;
  }
  if (error != kSuccess) return error;
  *folder = fd;
  return kSuccess;
}

// Without a model the new folder asks for 0777. With one, st_mode also holds the file type, which
// MakeFolderLikeIn masks off: 040755 becomes 0755.
OsError MakeFolderIn(FolderHandle parent, std::string_view name, FolderHandle model) {
  struct stat status {};
  status.st_mode = 0777;
  if (model != kNoFolder) {
    if (OsError error = Calls().status(Fd(model), &status)) return error;
  }
  return MakeFolderLikeIn(parent, name, status.st_mode);
}

OsError MakeFolderLikeIn(FolderHandle parent, std::string_view name, std::uint32_t permissions,
                         bool* made) {
  const std::string entry = NameString(name);
  const OsError error =
      Calls().make_folder_at(Fd(parent), entry.c_str(), static_cast<mode_t>(permissions & 0777));
  // An entry already there counts as success, whatever its kind; `made` tells the two apart and
  // may be null. Other failures are returned as they are.
  if (made != nullptr) *made = error == kSuccess;
  return error == kErrorFileExists ? kSuccess : error;
}

OsError OpenParentFolder(FolderHandle folder, FolderHandle* parent) {
  int fd = -1;
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
  // ".." is the parent as the system has it, not as a path spelled it: for a folder opened through
  // a link, it is the parent of the link's target.
  if (OsError error = Calls().open_at(Fd(folder), "..", flags, 0, &fd)) return error;
  *parent = fd;
  return kSuccess;
}

OsError CloseFolder(FolderHandle folder) {
  // Folders are opened read-only, so closing one has no late write failure to report.
  Calls().close_quietly(Fd(folder));
  return kSuccess;
}

OsError StatusOfFolder(FolderHandle folder, FileStatus* status) {
  return StatusOfFile(folder, status);
}

// Read straight from the folder's descriptor, which the listing leaves at
// its end: each folder is listed once.
OsError ListFolder(FolderHandle folder, std::vector<FolderEntry>* entries) {
  // Old contents are dropped first. After an error the vector may hold part of the listing, so it
  // is complete only on kSuccess.
  entries->clear();
  struct stat status {};
  if (OsError error = Calls().status(Fd(folder), &status)) return error;
  const auto device = static_cast<std::uint64_t>(status.st_dev);
  std::vector<char> listing(kListingBufferSize);
  for (;;) {
    std::size_t size = 0;
    // Each call goes on where the last one stopped and overwrites the buffer, so AddEntries has to
    // copy the names out before the next; a size of 0 marks the end.
    if (OsError error = Calls().list(Fd(folder), listing.data(), listing.size(), &size)) {
      return error;
    }
    if (size == 0) return kSuccess;
    if (OsError error = AddEntries(folder, device, listing.data(), size, entries)) return error;
  }
}

OsError RemoveFileIn(FolderHandle folder, std::string_view name) {
  const std::string entry = NameString(name);
  return Calls().remove_at(Fd(folder), entry.c_str());
}

// rmdir removes no folder that holds anything, and follows no link.
OsError RemoveEmptyFolderIn(FolderHandle folder, std::string_view name) {
  const std::string entry = NameString(name);
  // This call goes straight to the system and not through Calls(), so errno is turned into an
  // OsError here.
  if (unlinkat(Fd(folder), entry.c_str(), AT_REMOVEDIR) == 0) return kSuccess;
  return OsErrorFromErrno(errno);
}

// Describes the entry itself and not a link's target; OpenFolderIn relies on getting kLink back.
OsError StatusIn(FolderHandle folder, std::string_view name, FileStatus* status) {
  struct stat system_status {};
  const std::string entry = NameString(name);
  if (OsError error = Calls().status_at(Fd(folder), entry.c_str(), &system_status)) return error;
  *status = FileStatusOf(system_status);
  return kSuccess;
}

// O_NOFOLLOW makes a link fail with ELOOP, which a plain name in a folder
// cannot give otherwise. What is no disk file is left non-blocking: the
// caller passes it over unread.
OsError OpenFileIn(FolderHandle folder, std::string_view name, LinkRule links, FileHandle* file,
                   FileStatus* status) {
  int fd = -1;
  const std::string entry = NameString(name);
  const int flags =
      O_RDONLY | O_NONBLOCK | O_NOCTTY | (links == LinkRule::kRefuse ? O_NOFOLLOW : 0);
  OsError error = Calls().open_at(Fd(folder), entry.c_str(), flags, 0, &fd);
  if (error == kErrorTooManyLinks && links == LinkRule::kRefuse) return kErrorStoppedOnSymlink;
  if (error != kSuccess) return error;
  struct stat system_status {};
  // The status is taken from the open descriptor, not by name, so it describes the file that was
  // opened even if the name has been given to another meanwhile.
  error = Calls().status(fd, &system_status);
  if (error != kSuccess) {
    Calls().close(fd);
    return error;
  }
  *file = fd;
  *status = FileStatusOf(system_status);
  return kSuccess;
}

bool LinkMayBeFollowed(FolderHandle folder, std::string_view name, FileHandle target) {
  struct stat link {
  }, target_status{};
  const std::string entry = NameString(name);
  if (Calls().status_at(Fd(folder), entry.c_str(), &link) != kSuccess ||
      Calls().status(static_cast<int>(target), &target_status) != kSuccess) {
    return false;
  }
  // A link is accepted if root owns it or if its owner also owns the target. A link of user 1000
  // to a file of user 1000 passes, one to a file of user 1001 does not. What is no link gives
  // false, as does a status that cannot be read.
  return S_ISLNK(link.st_mode) && (link.st_uid == 0 || link.st_uid == target_status.st_uid);
}

OsError KindOfPath(const char* path, EntryKind* kind) {
  struct stat status {};
  if (OsError error = Calls().status_at(AT_FDCWD, path, &status)) return ErrorOnPath(error, path);
  *kind = FileStatusOf(status).kind;
  return kSuccess;
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "a" and "b" give "a/b", and "/" and "b" give "/b". An empty folder adds no slash, as "/b"
  // would then name an entry of the root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace platform
