#include "platform/replacement.h"

#include <string>

#include "platform/path.h"
#include "platform/temporary_name.h"
#include "platform/win32/file_status.h"
#include "platform/win32/system_calls.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes a file converted in place keeps; read-only is not among
// them, as a read-only file is never replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE ToHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool IsReplaceable(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return link || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A folder under the result's name is refused before anything is made, as
// opening it as a file would be, and so is a read-only file: Windows will not
// replace one, Wine replaces it all the same, and either way the user asked
// for it to stay as it is. A link (a reparse point, even one that leads to a
// folder) is replaced like a file.
OsError CheckReplaceable(FolderHandle folder, std::string_view name) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const OsError error = Calls().open_in(ToHandle(folder), Wide(name), FILE_READ_ATTRIBUTES,
                                        kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT, &handle);
  if (error == kErrorFileNotFound) return kSuccess;
  if (error != kSuccess) return error;
  FILE_BASIC_INFO basic{};
  const OsError status_error = Calls().get_basic_information(handle, &basic);
  Calls().close_quietly(handle);
  if (status_error != kSuccess) return status_error;
  return IsReplaceable(basic.FileAttributes) ? kSuccess : kErrorAccessDenied;
}

// While marked, the file goes when its handle closes, which is also when a
// program that is killed or stopped by Ctrl+C lets go of it.
OsError MarkForDeletion(HANDLE handle, bool mark) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = mark ? TRUE : FALSE;
  return Calls().set_information(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

// Only a disk file takes a result: a pipe or a device is refused as a folder
// is, and an object of no known type with the runtime's own code.
OsError CheckDiskFile(HANDLE handle) {
  DWORD type = FILE_TYPE_UNKNOWN;
  if (OsError error = Calls().file_type(handle, &type)) return error;
  if (type == FILE_TYPE_UNKNOWN) return kErrorUnknownFileType;
  return type == FILE_TYPE_DISK ? kSuccess : kErrorAccessDenied;
}

// FILE_CREATE never opens a name that exists, a link included; DELETE
// access lets the handle mark the file and rename it.
OsError CreateUnderNewName(FolderHandle folder, Replacement* replacement) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const OsError error = CreateUnderTemporaryName(
      replacement->name,
      [&](const std::string& name) {
        return Calls().open_in(ToHandle(folder), Wide(name), GENERIC_WRITE | DELETE,
                               FILE_SHARE_READ, FILE_CREATE, FILE_NON_DIRECTORY_FILE, &handle);
      },
      &replacement->temporary_name);
  if (error == kSuccess) replacement->file = reinterpret_cast<FileHandle>(handle);
  return error;
}

OsError Discard(HANDLE handle) {
  MarkForDeletion(handle, true);
  return Calls().close(handle);
}

OsError ReleaseFolder(Replacement& replacement) {
  if (replacement.owns_folder) CloseFolder(replacement.folder);
  replacement.owns_folder = false;
  replacement.folder = kNoFolder;
  return kSuccess;
}

// One alternate stream of `model`, copied whole into the same stream of `file`.
OsError CopyStream(HANDLE model, HANDLE file, const std::wstring& stream) {
  HANDLE from = INVALID_HANDLE_VALUE, to = INVALID_HANDLE_VALUE;
  OsError error =
      Calls().open_in(model, stream, GENERIC_READ, FILE_SHARE_READ, FILE_OPEN, 0, &from);
  if (error == kSuccess) {
    error = Calls().open_in(file, stream, GENERIC_WRITE, FILE_SHARE_READ, FILE_CREATE, 0, &to);
  }
  char buffer[16 * 1024];
  for (DWORD count = 1; error == kSuccess && count != 0;) {
    error = Calls().read(from, buffer, sizeof buffer, &count);
    DWORD written = 0;
    if (error == kSuccess && count != 0) error = Calls().write(to, buffer, count, &written);
  }
  if (from != INVALID_HANDLE_VALUE) Calls().close(from);
  if (to != INVALID_HANDLE_VALUE && Calls().close(to) != kSuccess && error == kSuccess) {
    error = kErrorWriteFault;
  }
  return error;
}

}  // namespace

OsError CreateReplacementIn(FolderHandle folder, std::string_view name, FileHandle /*model*/,
                            Replacement* replacement) {
  *replacement = Replacement{};
  replacement->folder = folder;
  replacement->name = std::string(name);
  if (OsError error = CheckReplaceable(folder, name)) return error;
  if (OsError error = CreateUnderNewName(folder, replacement)) return error;
  const HANDLE handle = ToHandle(replacement->file);
  OsError error = MarkForDeletion(handle, true);
  if (error == kSuccess) error = CheckDiskFile(handle);
  if (error != kSuccess) {
    Discard(handle);
    replacement->file = kNoFile;
    ReleaseTemporaryName(replacement->temporary_name);
    replacement->temporary_name.clear();
  }
  return error;
}

// Windows reports no write failure at a close; the file stays open, as only
// its handle may rename a file that goes with its handle.
OsError FinishReplacement(Replacement& /*replacement*/) { return kSuccess; }

// Renaming replaces the name itself: a link there is gone, its target and a
// hard-linked file's other names untouched. It goes through the open folder,
// so that the folder's path cannot be turned elsewhere meanwhile. A file
// that fails to take its name is marked again, so that it still goes with
// its handle.
OsError PutInPlace(Replacement& replacement) {
  const HANDLE handle = ToHandle(replacement.file);
  if (OsError error = MarkForDeletion(handle, false)) return error;
  const OsError error =
      Calls().rename_in(handle, ToHandle(replacement.folder), Wide(replacement.name));
  if (error != kSuccess) {
    MarkForDeletion(handle, true);
    return error;
  }
  replacement.named = true;
  ReleaseTemporaryName(replacement.temporary_name);
  replacement.temporary_name.clear();
  return kSuccess;
}

OsError CloseReplacement(Replacement& replacement) {
  OsError error = kSuccess;
  if (replacement.file != kNoFile) error = Calls().close(ToHandle(replacement.file));
  replacement.file = kNoFile;
  ReleaseFolder(replacement);
  return error;
}

void DiscardReplacement(Replacement& replacement) {
  if (replacement.file != kNoFile) Discard(ToHandle(replacement.file));
  replacement.file = kNoFile;
  ReleaseTemporaryName(replacement.temporary_name);
  replacement.temporary_name.clear();
  ReleaseFolder(replacement);
}

// The source's sharing rule keeps writers out while it is open.
OsError PutInPlaceOfSource(Replacement& replacement, const WriteWatch& /*watch*/,
                           bool* source_kept) {
  *source_kept = false;
  return PutInPlace(replacement);
}

OsError KeepOwner(FileHandle /*file*/, const FileStatus& /*model*/) { return kSuccess; }

OsError KeepPermissions(FileHandle /*file*/, const FileStatus& /*model*/) { return kSuccess; }

// The times in FILE_BASIC_INFO stay as they are where they are 0.
OsError KeepAttributes(FileHandle file, FileHandle model, std::vector<std::string>* /*not_kept*/) {
  FILE_BASIC_INFO basic{};
  if (OsError error = Calls().get_basic_information(ToHandle(model), &basic)) return error;
  FILE_BASIC_INFO kept{};
  kept.FileAttributes = basic.FileAttributes & kKeptAttributes;
  if (kept.FileAttributes == 0) kept.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (OsError error = Calls().set_information(ToHandle(file), FileBasicInfo, &kept, sizeof kept)) {
    return error;
  }
  std::vector<std::wstring> streams;
  if (OsError error = Calls().list_streams(ToHandle(model), &streams)) return error;
  for (const std::wstring& stream : streams) {
    if (CopyStream(ToHandle(model), ToHandle(file), stream) != kSuccess) {
      return kErrorAttributesNotKept;
    }
  }
  return kSuccess;
}

OsError KeepModificationTime(FileHandle file, FileHandle model) {
  FILETIME written{};
  if (OsError error = Calls().get_modified(ToHandle(model), &written)) return error;
  return Calls().set_modified(ToHandle(file), &written);
}

void DeleteUnfinishedFilesOnInterrupt() {}

}  // namespace platform
