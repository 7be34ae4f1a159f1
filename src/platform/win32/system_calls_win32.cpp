/*
 * Wraps Win32 and native NT file calls in functions of one convention and gathers them in a
 * constant table. Each returns kSuccess or a Windows error code and hands its data back through
 * pointers. Win32 calls report through LastError or by comparing with their own failure value,
 * native ones return an NTSTATUS that FromStatus turns into the same kind of code. The wrappers
 * keep no state of their own; what carries over between calls, such as the place in a file or
 * folder, belongs to the handle.
 */
#include <cstddef>

#include "platform/win32/system_calls.h"

namespace platform {
namespace {

// NtQueryInformationFile's answer for FileStreamInformation, which the
// Windows headers of the cross compiler leave out.
struct StreamInformation {
  // Bytes from the start of this record to the next, 0 in the last one.
  ULONG next_entry_offset;
  // In bytes, not characters; the name has no terminator to go by.
  ULONG name_length;
  LARGE_INTEGER size;
  LARGE_INTEGER allocation_size;
  // Only the first character; the rest runs on past the end of the struct.
  WCHAR name[1];
};

// The thread's last error is read on failure alone, since a call that succeeds may leave an older
// code standing.
OsError LastError(BOOL succeeded) { return succeeded ? kSuccess : GetLastError(); }

// Only 0 is success here: a warning or informational status is translated and returned as well.
OsError FromStatus(NTSTATUS status) {
  return status == 0 ? kSuccess : static_cast<OsError>(RtlNtStatusToDosError(status));
}

OsError OpenPath(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                 HANDLE* handle) {
  *handle = CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
  return *handle == INVALID_HANDLE_VALUE ? GetLastError() : kSuccess;
}

OsError OpenIn(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share,
               ULONG disposition, ULONG options, HANDLE* handle) {
  UNICODE_STRING text;
  text.Buffer = const_cast<PWSTR>(name.data());
  // Counted in bytes and without a terminator, so the view need not end in a null: "a.txt" gives
  // 10.
  text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  OBJECT_ATTRIBUTES attributes;
  // With `folder` as the root, the name is looked up from the open handle, whatever has become of
  // the folder's path since.
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  *handle = INVALID_HANDLE_VALUE;
  // The synchronous option requires SYNCHRONIZE access. Together they give a handle whose file
  // position the system keeps, which is why Read and Write can pass no OVERLAPPED.
  const NTSTATUS status =
      NtCreateFile(handle, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
                   share, disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  // A failed open leaves the same value as OpenPath does.
  if (status != 0) *handle = INVALID_HANDLE_VALUE;
  return FromStatus(status);
}

// At the end of a file this succeeds with a count of 0.
OsError Read(HANDLE file, void* buffer, DWORD size, DWORD* count) {
  return LastError(ReadFile(file, buffer, size, count, nullptr));
}

OsError Write(HANDLE file, const void* data, DWORD size, DWORD* count) {
  return LastError(WriteFile(file, data, size, count, nullptr));
}

OsError Close(HANDLE handle) { return LastError(CloseHandle(handle)); }

OsError Status(HANDLE handle, BY_HANDLE_FILE_INFORMATION* status) {
  return LastError(GetFileInformationByHandle(handle, status));
}

// FILE_TYPE_UNKNOWN is a failure only when the call says so.
OsError FileType(HANDLE handle, DWORD* type) {
  // Cleared first, or an earlier call's error could be taken for this one's when the type is
  // merely unknown.
  SetLastError(kSuccess);
  *type = GetFileType(handle);
  return *type == FILE_TYPE_UNKNOWN ? GetLastError() : kSuccess;
}

OsError List(HANDLE folder, bool restart, void* buffer, DWORD size) {
  // Without a restart the listing goes on from the place kept in the handle, so two listings
  // through one handle would disturb each other.
  const auto kind = restart ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo;
  return LastError(GetFileInformationByHandleEx(folder, kind, buffer, size));
}

// FILE_RENAME_INFORMATION ends in the name; the buffer holds both.
OsError RenameIn(HANDLE file, HANDLE folder, std::wstring_view name) {
  // Zero-filled, with room for a terminator that FileNameLength leaves out.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFORMATION) + (name.size() + 1) * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = folder;
  rename->FileNameLength = static_cast<ULONG>(name.size() * sizeof(wchar_t));
  name.copy(rename->FileName, name.size());
  IO_STATUS_BLOCK io{};
  return FromStatus(NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()),
                                         FileRenameInformation));
}

OsError SetInformation(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS kind, void* information,
                       DWORD size) {
  return LastError(SetFileInformationByHandle(handle, kind, information, size));
}

OsError GetBasicInformation(HANDLE handle, FILE_BASIC_INFO* information) {
  return LastError(
      GetFileInformationByHandleEx(handle, FileBasicInfo, information, sizeof *information));
}

OsError FinalPath(HANDLE handle, std::wstring* path) {
  for (DWORD size = MAX_PATH;;) {
    path->resize(size);
    // On success the length leaves out the terminator; when the buffer is too small it is the size
    // needed, terminator included. A path of 300 characters returns 301 for the first 260, then
    // 300 for the next size, 302. The loop also covers a path that grows between the calls.
    const DWORD length = GetFinalPathNameByHandleW(handle, path->data(), size, 0);
    if (length == 0) return GetLastError();
    if (length < size) {
      path->resize(length);
      return kSuccess;
    }
    size = length + 1;
  }
}

OsError GetModified(HANDLE handle, FILETIME* modified) {
  return LastError(GetFileTime(handle, nullptr, nullptr, modified));
}

OsError SetModified(HANDLE handle, const FILETIME* modified) {
  return LastError(SetFileTime(handle, nullptr, nullptr, modified));
}

// A file system without streams (FAT, or Wine's) has none but the file's own.
OsError ListStreams(HANDLE file, std::vector<std::wstring>* streams) {
  streams->clear();
  // A list too long for this gives a nonzero status, so it ends as an error and not as a shortened
  // list.
  std::vector<char> buffer(16 * 1024);
  IO_STATUS_BLOCK io{};
  const NTSTATUS status = NtQueryInformationFile(
      file, &io, buffer.data(), static_cast<ULONG>(buffer.size()), FileStreamInformation);
  if (status != 0) {
    const OsError error = FromStatus(status);
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
                   error == ERROR_INVALID_PARAMETER
               ? kSuccess
               : error;
  }
  // No bytes written means no records, and the buffer must not be read as one.
  for (std::size_t offset = 0; io.Information != 0;) {
    const auto* stream = reinterpret_cast<const StreamInformation*>(buffer.data() + offset);
    std::wstring name(stream->name, stream->name_length / sizeof(WCHAR));
    // This is the unnamed stream, the file's own contents.
    if (name != L"::$DATA") streams->push_back(std::move(name));
    if (stream->next_entry_offset == 0) break;
    offset += stream->next_entry_offset;
  }
  return kSuccess;
}

OsError DeletePath(const wchar_t* path) { return LastError(DeleteFileW(path)); }

OsError AttributesOfPath(const wchar_t* path, DWORD* attributes) {
  *attributes = GetFileAttributesW(path);
  return *attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : kSuccess;
}

}  // namespace

// Filled at compile time, so initializers that run before main can already call through it.
constinit const SystemCalls kSystemsCalls = {
    .open_path = OpenPath,
    .open_in = OpenIn,
    .read = Read,
    .write = Write,
    .close = Close,
    .close_quietly = Close,
    .status = Status,
    .file_type = FileType,
    .list = List,
    .rename_in = RenameIn,
    .set_information = SetInformation,
    .get_basic_information = GetBasicInformation,
    .final_path = FinalPath,
    .get_modified = GetModified,
    .set_modified = SetModified,
    .list_streams = ListStreams,
    .delete_path = DeletePath,
    .attributes_of_path = AttributesOfPath,
};

}  // namespace platform
