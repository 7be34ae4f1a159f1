// The counting calls in front of Windows' own.
#include "platform/fault_injection/file_faults.h"
#include "platform/win32/system_calls.h"

namespace platform::fault_injection {
namespace {

const SystemCalls& System() { return TheSystemsCalls(); }

HANDLE g_interrupt_event = nullptr;

OsError Opened(OsError error) {
  CountOpened(error);
  return error;
}

// A failed open or create reaches no file; a failed read or write moves no
// byte; a failed close still gives up the handle, as the system's does.
OsError OpenPath(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                 HANDLE* handle) {
  if (OsError error = Count(FileOperation::kOpen)) return error;
  return Returned(Opened(System().open_path(path, access, share, disposition, flags, handle)));
}

FileOperation KindOfOpen(ULONG disposition, ULONG options) {
  if (disposition != FILE_CREATE) return FileOperation::kOpen;
  return (options & FILE_DIRECTORY_FILE) != 0 ? FileOperation::kMakeFolder : FileOperation::kCreate;
}

OsError OpenIn(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share,
               ULONG disposition, ULONG options, HANDLE* handle) {
  if (OsError error = Count(KindOfOpen(disposition, options))) return error;
  return Returned(
      Opened(System().open_in(folder, name, access, share, disposition, options, handle)));
}

OsError Read(HANDLE file, void* buffer, DWORD size, DWORD* count) {
  if (OsError error = Count(FileOperation::kRead)) return error;
  return Returned(System().read(file, buffer, size, count));
}

OsError Write(HANDLE file, const void* data, DWORD size, DWORD* count) {
  if (OsError error = Count(FileOperation::kWrite)) return error;
  return Returned(System().write(file, data, size, count));
}

OsError Close(HANDLE handle) {
  const OsError error = Count(FileOperation::kClose);
  const OsError system_error = System().close(handle);
  CountClosed();
  return Returned(error != kSuccess ? error : system_error);
}

OsError CloseFolder(HANDLE handle) {
  const OsError error = Count(FileOperation::kCloseQuietly);
  const OsError system_error = System().close_quietly(handle);
  CountClosed();
  return Returned(error != kSuccess ? error : system_error);
}

OsError Status(HANDLE handle, BY_HANDLE_FILE_INFORMATION* status) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().status(handle, status));
}

OsError FileType(HANDLE handle, DWORD* type) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().file_type(handle, type));
}

OsError List(HANDLE folder, bool restart, void* buffer, DWORD size) {
  if (OsError error = Count(FileOperation::kList)) return error;
  return Returned(System().list(folder, restart, buffer, size));
}

// Which operation a change of a file's information is: its deletion mark is
// its removal (unmarked, its putting in place), its attributes what it keeps
// of its source.
FileOperation KindOfChange(FILE_INFO_BY_HANDLE_CLASS kind, const void* information) {
  if (kind == FileDispositionInfo) {
    return static_cast<const FILE_DISPOSITION_INFO*>(information)->DeleteFile
               ? FileOperation::kRemove
               : FileOperation::kPutInPlace;
  }
  return FileOperation::kKeepAttributes;
}

OsError RenameIn(HANDLE file, HANDLE folder, std::wstring_view name) {
  if (OsError error = Count(FileOperation::kPutInPlace)) return error;
  return Returned(System().rename_in(file, folder, name));
}

OsError SetInformation(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS kind, void* information,
                       DWORD size) {
  if (OsError error = Count(KindOfChange(kind, information))) return error;
  return Returned(System().set_information(handle, kind, information, size));
}

OsError GetBasicInformation(HANDLE handle, FILE_BASIC_INFO* information) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().get_basic_information(handle, information));
}

OsError FinalPath(HANDLE handle, std::wstring* path) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().final_path(handle, path));
}

OsError GetModified(HANDLE handle, FILETIME* modified) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().get_modified(handle, modified));
}

OsError SetModified(HANDLE handle, const FILETIME* modified) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().set_modified(handle, modified));
}

OsError ListStreams(HANDLE file, std::vector<std::wstring>* streams) {
  if (OsError error = Count(FileOperation::kKeepAttributes)) return error;
  return Returned(System().list_streams(file, streams));
}

OsError DeletePath(const wchar_t* path) {
  if (OsError error = Count(FileOperation::kRemove)) return error;
  return Returned(System().delete_path(path));
}

OsError AttributesOfPath(const wchar_t* path, DWORD* attributes) {
  if (OsError error = Count(FileOperation::kStatus)) return error;
  return Returned(System().attributes_of_path(path, attributes));
}

constexpr SystemCalls kCountingCalls = {
    OpenPath,  OpenIn,      Read,        Write,       Close,          CloseFolder,
    Status,    FileType,    List,        RenameIn,    SetInformation, GetBasicInformation,
    FinalPath, GetModified, SetModified, ListStreams, DeletePath,     AttributesOfPath};

}  // namespace

void UseCountingCalls() { UseCalls(kCountingCalls); }

// Windows has no signals: an interrupted program is one ended outright.
void Interrupt(int signal_number) {
  if (g_interrupt_event != nullptr) {
    SetEvent(g_interrupt_event);
    Sleep(INFINITE);
  }
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signal_number));
}

void AnnounceInterruptsTo(void* event) { g_interrupt_event = static_cast<HANDLE>(event); }

}  // namespace platform::fault_injection
