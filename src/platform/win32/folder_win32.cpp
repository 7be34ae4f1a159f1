#include "platform/folder.h"

#include <vector>

#include "platform/path.h"
#include "platform/win32/file_status.h"
#include "platform/win32/system_calls.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;
// Enough for a few hundred names a call.
constexpr DWORD kListingBufferSize = 64 * 1024;

HANDLE ToHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// An open that stopped at a reparse point (a symbolic link or a junction)
// has the point itself, which is refused; what is no folder too.
OsError RefuseUnlessFolder(HANDLE handle, FolderHandle* folder) {
  FileStatus status;
  OsError error = StatusOfHandle(handle, &status);
  if (error == kSuccess && status.kind == EntryKind::kLink) error = kErrorStoppedOnSymlink;
  if (error == kSuccess && status.kind != EntryKind::kFolder) error = kErrorNotAFolder;
  if (error != kSuccess) {
    Calls().close_quietly(handle);
    return error;
  }
  *folder = reinterpret_cast<FolderHandle>(handle);
  return kSuccess;
}

EntryKind KindOf(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::kOther;
  return EntryKind::kFile;
}

bool IsDotOrDotDot(std::wstring_view name) { return name == L"." || name == L".."; }

void AddEntries(const char* listing, std::uint64_t volume, std::vector<FolderEntry>* entries) {
  for (std::size_t offset = 0;;) {
    const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(listing + offset);
    const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(WCHAR));
    if (!IsDotOrDotDot(name)) {
      entries->push_back({Utf8(name),
                          KindOf(entry->FileAttributes),
                          {volume, static_cast<std::uint64_t>(entry->FileId.QuadPart)}});
    }
    if (entry->NextEntryOffset == 0) return;
    offset += entry->NextEntryOffset;
  }
}

}  // namespace

OsError OpenFolder(const char* path, FolderHandle* folder) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::wstring name = WidePath(path);
  if (OsError error = Calls().open_path(name.c_str(), kFolderAccess, kShareAll, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, &handle)) {
    return error;
  }
  return RefuseUnlessFolder(handle, folder);
}

OsError OpenNamedFolder(const char* path, FolderHandle* folder) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::wstring name = WidePath(path);
  if (OsError error =
          Calls().open_path(name.c_str(), kFolderAccess, kShareAll, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, &handle)) {
    return error;
  }
  return RefuseUnlessFolder(handle, folder);
}

OsError OpenFolderIn(FolderHandle parent, std::string_view name, FolderHandle* folder) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (OsError error =
          Calls().open_in(ToHandle(parent), Wide(name), kFolderAccess, kShareAll, FILE_OPEN,
                          FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, &handle)) {
    return error;
  }
  return RefuseUnlessFolder(handle, folder);
}

// Windows gives a new folder the permissions its parent passes on.
OsError MakeFolderLikeIn(FolderHandle parent, std::string_view name, std::uint32_t /*permissions*/,
                         bool* made) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const OsError error = Calls().open_in(ToHandle(parent), Wide(name), FILE_LIST_DIRECTORY,
                                        kShareAll, FILE_CREATE, FILE_DIRECTORY_FILE, &handle);
  if (made != nullptr) *made = error == kSuccess;
  if (error == kErrorAlreadyExists || error == kErrorFileExists) return kSuccess;
  if (error != kSuccess) return error;
  Calls().close_quietly(handle);
  return kSuccess;
}

OsError MakeFolderIn(FolderHandle parent, std::string_view name, FolderHandle /*model*/) {
  return MakeFolderLikeIn(parent, name, 0);
}

// Windows opens no ".." through a handle: the parent is opened by the path
// the folder has now.
OsError OpenParentFolder(FolderHandle folder, FolderHandle* parent) {
  std::string path;
  if (OsError error = PathOfFile(folder, &path)) return error;
  const std::size_t name_start = FileNameStart(path);
  if (name_start == 0) return kErrorPathNotFound;
  return OpenFolder(path.substr(0, name_start).c_str(), parent);
}

OsError CloseFolder(FolderHandle folder) {
  Calls().close_quietly(ToHandle(folder));
  return kSuccess;
}

OsError StatusOfFolder(FolderHandle folder, FileStatus* status) {
  return StatusOfHandle(ToHandle(folder), status);
}

OsError ListFolder(FolderHandle folder, std::vector<FolderEntry>* entries) {
  entries->clear();
  FileStatus status;
  if (OsError error = StatusOfHandle(ToHandle(folder), &status)) return error;
  std::vector<char> listing(kListingBufferSize);
  for (bool restart = true;; restart = false) {
    const OsError error =
        Calls().list(ToHandle(folder), restart, listing.data(), kListingBufferSize);
    if (error == kErrorNoMoreFiles || error == kErrorFileNotFound) return kSuccess;
    if (error != kSuccess) return error;
    AddEntries(listing.data(), status.identity.device, entries);
  }
}

namespace {

// `name` in `folder`, never through a link, marked for deletion: it goes
// when its handle closes. `kind` says whether a file or a folder is meant.
OsError DeleteIn(FolderHandle folder, std::string_view name, ULONG kind) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (OsError error = Calls().open_in(ToHandle(folder), Wide(name), DELETE, kShareAll, FILE_OPEN,
                                      kind | FILE_OPEN_REPARSE_POINT, &handle)) {
    return error;
  }
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  const OsError error =
      Calls().set_information(handle, FileDispositionInfo, &disposition, sizeof disposition);
  const OsError close_error = Calls().close(handle);
  return error != kSuccess ? error : close_error;
}

}  // namespace

OsError RemoveFileIn(FolderHandle folder, std::string_view name) {
  return DeleteIn(folder, name, FILE_NON_DIRECTORY_FILE);
}

// Windows refuses the mark on a folder that holds anything.
OsError RemoveEmptyFolderIn(FolderHandle folder, std::string_view name) {
  return DeleteIn(folder, name, FILE_DIRECTORY_FILE);
}

OsError StatusIn(FolderHandle folder, std::string_view name, FileStatus* status) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (OsError error = Calls().open_in(ToHandle(folder), Wide(name), FILE_READ_ATTRIBUTES, kShareAll,
                                      FILE_OPEN, FILE_OPEN_REPARSE_POINT, &handle)) {
    return error;
  }
  const OsError error = StatusOfHandle(handle, status);
  Calls().close_quietly(handle);
  return error;
}

// Opened with the point itself where links are refused, which the status
// then shows; Wine opens the target all the same, having no links of its own.
OsError OpenFileIn(FolderHandle folder, std::string_view name, LinkRule links, FileHandle* file,
                   FileStatus* status) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const ULONG options = links == LinkRule::kRefuse ? FILE_OPEN_REPARSE_POINT : 0;
  if (OsError error = Calls().open_in(ToHandle(folder), Wide(name), GENERIC_READ, FILE_SHARE_READ,
                                      FILE_OPEN, options, &handle)) {
    return error;
  }
  OsError error = StatusOfHandle(handle, status);
  if (error == kSuccess && status->kind == EntryKind::kLink) error = kErrorStoppedOnSymlink;
  if (error != kSuccess) {
    Calls().close(handle);
    return error;
  }
  *file = reinterpret_cast<FileHandle>(handle);
  return kSuccess;
}

// Windows lets only administrators, and users in developer mode, make
// symbolic links; one found is followed as the system follows it.
bool LinkMayBeFollowed(FolderHandle /*folder*/, std::string_view /*name*/, FileHandle /*target*/) {
  return true;
}

OsError KindOfPath(const char* path, EntryKind* kind) {
  DWORD attributes = 0;
  if (OsError error = Calls().attributes_of_path(WidePath(path).c_str(), &attributes)) {
    return error;
  }
  *kind = KindOf(attributes);
  return kSuccess;
}

// A folder that ends in a delimiter ("C:\", "dir\") takes the name as it is.
std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && FileNameStart(path) != path.size()) path += '\\';
  return path + std::string(name);
}

}  // namespace platform
