// Results replace what stands under their name instead of writing through it.
#include <string>

#include "platform/file.h"
#include "platform/temporary_name.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// The runtime's own code for an opened object that is not a known kind of file.
constexpr OsError kErrorUnknownFileType = 105;
constexpr int kNameAttempts = 100;

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// A folder under the result's name is refused before anything is made, as
// opening it as a file would be. A link (a reparse point, even one that
// leads to a folder) is replaced like a file.
OsError CheckReplaceable(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return kSuccess;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return kErrorAccessDenied;
  }
  return kSuccess;
}

// While marked, the file goes when its handle closes, which is also when a
// program that is killed or stopped by Ctrl+C lets go of it.
bool MarkForDeletion(HANDLE handle, bool mark) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = mark ? TRUE : FALSE;
  return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                    sizeof disposition) != 0;
}

OsError FailAndDiscard(HANDLE handle, const std::string& path, OsError error) {
  CloseHandle(handle);
  DeleteFileA(path.c_str());
  return error;
}

// Only a disk file takes a result: a pipe or a device is refused as a folder
// is, and an object of no known type with the runtime's own code.
OsError CheckDiskFile(HANDLE handle) {
  DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK) return kSuccess;
  return type == FILE_TYPE_UNKNOWN ? kErrorUnknownFileType : kErrorAccessDenied;
}

// CREATE_NEW never opens a name that exists, a link included; DELETE access
// lets the handle mark the file and rename it.
OsError CreateUnderNewName(const char* path, HANDLE* handle, std::string* temporary_path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    *temporary_path = TemporaryPathFor(path, TemporaryNameRandom());
    *handle = CreateFileA(temporary_path->c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (*handle != INVALID_HANDLE_VALUE) return kSuccess;
    OsError error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
  }
  return ERROR_FILE_EXISTS;
}

// `path` in UTF-16 as the kernel names files: a full path behind \??\, and
// a network path's \\server\share as UNC\server\share. A bare name would
// do for a rename within one folder on Windows, but Wine takes it from the
// current folder instead.
std::wstring NtPath(const char* path) {
  DWORD length = GetFullPathNameA(path, 0, nullptr, nullptr);
  std::string full(length, '\0');
  length = GetFullPathNameA(path, length, full.data(), nullptr);
  full.resize(length);
  std::string nt = "\\??\\";
  if (full.starts_with("\\\\?\\")) {
    full.erase(0, 4);
  } else if (full.starts_with("\\\\")) {
    nt += "UNC\\";
    full.erase(0, 2);
  }
  nt += full;
  int wide_length =
      MultiByteToWideChar(CP_ACP, 0, nt.data(), static_cast<int>(nt.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, nt.data(), static_cast<int>(nt.size()), wide.data(), wide_length);
  return wide;
}

// FILE_RENAME_INFO ends in the name; the buffer holds both.
bool RenameReplacing(HANDLE handle, const char* path) {
  const std::wstring name = NtPath(path);
  std::string buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t), '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  name.copy(rename->FileName, name.size());
  return SetFileInformationByHandle(handle, FileRenameInfo, rename,
                                    static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

std::uint64_t TemporaryNameRandom() {
  static std::uint64_t counter = 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return (static_cast<std::uint64_t>(now.QuadPart) ^
          (static_cast<std::uint64_t>(GetCurrentProcessId()) << 40)) +
         0x9E3779B97F4A7C15u * ++counter;
}

OsError CreateReplacement(const char* path, FileHandle /*model*/, FileHandle* file,
                          std::string* temporary_path) {
  if (OsError error = CheckReplaceable(path); error != kSuccess) return error;
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (OsError error = CreateUnderNewName(path, &handle, temporary_path); error != kSuccess) {
    temporary_path->clear();
    return error;
  }
  if (OsError error = CheckDiskFile(handle); error != kSuccess) {
    return FailAndDiscard(handle, *temporary_path, error);
  }
  if (!MarkForDeletion(handle, true)) {
    return FailAndDiscard(handle, *temporary_path, GetLastError());
  }
  *file = reinterpret_cast<FileHandle>(handle);
  return kSuccess;
}

// Renaming replaces the name itself: a link there is gone, its target and a
// hard-linked file's other names untouched. A file that fails to take its
// name is marked again, so that it still goes with its handle.
OsError PutInPlace(FileHandle file, const std::string& /*temporary_path*/, const char* path) {
  HANDLE handle = ToHandle(file);
  if (!MarkForDeletion(handle, false)) return GetLastError();
  if (RenameReplacing(handle, path)) return kSuccess;
  OsError error = GetLastError();
  MarkForDeletion(handle, true);
  return error;
}

// Named while the handle is open, as only the handle may rename a file that
// goes with its handle; Windows reports no write failure at a close.
OsError CloseInPlace(FileHandle file, const std::string& temporary_path, const char* path) {
  OsError error = PutInPlace(file, temporary_path, path);
  OsError close_error = CloseHandle(ToHandle(file)) ? kSuccess : GetLastError();
  return error != kSuccess ? error : close_error;
}

OsError KeepOwnerAndPermissions(FileHandle /*file*/, FileHandle /*model*/) { return kSuccess; }

OsError KeepModificationTime(FileHandle file, FileHandle model) {
  FILETIME written{};
  if (!GetFileTime(ToHandle(model), nullptr, nullptr, &written)) return GetLastError();
  return SetFileTime(ToHandle(file), nullptr, nullptr, &written) ? kSuccess : GetLastError();
}

void DeleteUnfinishedFilesOnInterrupt() {}

}  // namespace platform
