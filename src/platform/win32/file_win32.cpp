#include "platform/file.h"

#include <algorithm>
#include <limits>

#include "platform/win32/file_status.h"
#include "platform/win32/system_calls.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// One call moves at most what a DWORD counts.
DWORD ChunkSize(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

// WriteFile and ReadFile on the handle itself bypass the C runtime, whose
// text mode would turn every LF written into CR LF.
OsError StandardHandle(DWORD which, FileHandle* file) {
  HANDLE handle = GetStdHandle(which);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError();
  if (handle == nullptr) return ERROR_INVALID_HANDLE;
  *file = reinterpret_cast<FileHandle>(handle);
  return kSuccess;
}

EntryKind KindOf(DWORD attributes, DWORD type) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0 || type != FILE_TYPE_DISK) return EntryKind::kOther;
  return EntryKind::kFile;
}

std::uint64_t Joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

}  // namespace

FileStatus FileStatusOf(const BY_HANDLE_FILE_INFORMATION& status, DWORD type) {
  return {KindOf(status.dwFileAttributes, type),
          {status.dwVolumeSerialNumber, Joined(status.nFileIndexHigh, status.nFileIndexLow)},
          Joined(status.nFileSizeHigh, status.nFileSizeLow),
          static_cast<std::int64_t>(
              Joined(status.ftLastWriteTime.dwHighDateTime, status.ftLastWriteTime.dwLowDateTime))};
}

// A pipe or a console has no information of its own; it is no file.
OsError StatusOfHandle(HANDLE handle, FileStatus* status) {
  DWORD type = FILE_TYPE_UNKNOWN;
  if (OsError error = Calls().file_type(handle, &type)) return error;
  BY_HANDLE_FILE_INFORMATION information{};
  if (type != FILE_TYPE_DISK) {
    *status = FileStatusOf(information, type);
    return kSuccess;
  }
  if (OsError error = Calls().status(handle, &information)) return error;
  *status = FileStatusOf(information, type);
  return kSuccess;
}

// A disk file is read by its path, and so is a pipe, as Linux reads a FIFO;
// a device (a console, a port, NUL) named in its \\.\ form is no file: it
// would be read as far as it gives, or waited for without end.
OsError OpenFileForReading(const char* path, FileHandle* file) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::wstring name = WidePath(path);
  if (OsError error = Calls().open_path(name.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, &handle)) {
    return error;
  }
  DWORD type = FILE_TYPE_UNKNOWN;
  OsError error = Calls().file_type(handle, &type);
  if (error == kSuccess && type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
    error = kErrorUnknownFileType;
  }
  if (error != kSuccess) {
    Calls().close_quietly(handle);
    return error;
  }
  *file = reinterpret_cast<FileHandle>(handle);
  return kSuccess;
}

OsError StatusOfFile(FileHandle file, FileStatus* status) {
  return StatusOfHandle(ToHandle(file), status);
}

OsError PathOfFile(FileHandle file, std::string* path) {
  std::wstring final;
  if (OsError error = Calls().final_path(ToHandle(file), &final)) return error;
  if (final.starts_with(L"\\\\?\\UNC\\")) {
    final = L"\\\\" + final.substr(8);
  } else if (final.starts_with(L"\\\\?\\")) {
    final.erase(0, 4);
  }
  *path = Utf8(final);
  return kSuccess;
}

OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read) {
  DWORD read = 0;
  if (OsError error = Calls().read(ToHandle(file), buffer, ChunkSize(size), &read)) return error;
  *bytes_read = read;
  return kSuccess;
}

// A write that succeeds without moving a byte would otherwise loop forever;
// it is reported as a write fault rather than taken as done.
OsError WriteToFile(FileHandle file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    DWORD written = 0;
    if (OsError error = Calls().write(ToHandle(file), bytes, ChunkSize(size), &written)) {
      return error;
    }
    if (written == 0) return kErrorWriteFault;
    bytes += written;
    size -= written;
  }
  return kSuccess;
}

OsError OpenStandardInput(FileHandle* file) { return StandardHandle(STD_INPUT_HANDLE, file); }

// Windows reports a write to a pipe without a reader as a failure by itself.
OsError OpenStandardOutput(FileHandle* file) { return StandardHandle(STD_OUTPUT_HANDLE, file); }

bool KnownFileSize(FileHandle file, std::uint64_t* size) {
  FileStatus status;
  if (StatusOfFile(file, &status) != kSuccess || status.kind != EntryKind::kFile) return false;
  *size = status.size;
  return true;
}

OsError CloseFile(FileHandle file) { return Calls().close(ToHandle(file)); }

OsError RemoveFile(const char* path) { return Calls().delete_path(WidePath(path).c_str()); }

}  // namespace platform
