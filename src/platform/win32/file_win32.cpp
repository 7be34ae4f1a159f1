#include "platform/file.h"

#include <algorithm>
#include <limits>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

OsError Open(const char* path, DWORD access, DWORD disposition, FileHandle* file) {
  HANDLE handle = CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError();
  *file = reinterpret_cast<FileHandle>(handle);
  return kSuccess;
}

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

}  // namespace

OsError OpenFileForReading(const char* path, FileHandle* file) {
  return Open(path, GENERIC_READ, OPEN_EXISTING, file);
}

OsError ReadFromFile(FileHandle file, void* buffer, std::size_t size, std::size_t* bytes_read) {
  DWORD read = 0;
  if (!ReadFile(ToHandle(file), buffer, ChunkSize(size), &read, nullptr)) return GetLastError();
  *bytes_read = read;
  return kSuccess;
}

// A write that succeeds without moving a byte would otherwise loop forever;
// it is reported as a write fault rather than taken as done.
OsError WriteToFile(FileHandle file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(ToHandle(file), bytes, ChunkSize(size), &written, nullptr)) {
      return GetLastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes += written;
    size -= written;
  }
  return kSuccess;
}

OsError OpenStandardInput(FileHandle* file) { return StandardHandle(STD_INPUT_HANDLE, file); }

// Windows reports a write to a pipe without a reader as a failure by itself.
OsError OpenStandardOutput(FileHandle* file) { return StandardHandle(STD_OUTPUT_HANDLE, file); }

bool KnownFileSize(FileHandle file, std::uint64_t* size) {
  LARGE_INTEGER bytes{};
  if (GetFileType(ToHandle(file)) != FILE_TYPE_DISK) return false;
  if (!GetFileSizeEx(ToHandle(file), &bytes)) return false;
  *size = static_cast<std::uint64_t>(bytes.QuadPart);
  return true;
}

OsError CloseFile(FileHandle file) {
  return CloseHandle(ToHandle(file)) ? kSuccess : GetLastError();
}

OsError RemoveFile(const char* path) { return DeleteFileA(path) ? kSuccess : GetLastError(); }

}  // namespace platform
