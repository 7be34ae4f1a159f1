// The counting calls in front of Windows' own.
#include "platform/fault_injection/counted_call.h"
#include "platform/fault_injection/file_faults.h"
#include "platform/win32/system_calls.h"

namespace platform::fault_injection {
namespace {

using enum FileOperation;

HANDLE g_interrupt_event = nullptr;

// One call of NtCreateFile opens a file, makes one or makes a folder,
// as its disposition and options say.
FileOperation KindOfOpen(ULONG disposition, ULONG options) {
  if (disposition != FILE_CREATE) return kOpen;
  return (options & FILE_DIRECTORY_FILE) != 0 ? kMakeFolder : kCreate;
}

OsError OpenIn(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share,
               ULONG disposition, ULONG options, HANDLE* handle) {
  if (OsError error = Count(KindOfOpen(disposition, options))) return error;
  const OsError error =
      TheSystemsCalls().open_in(folder, name, access, share, disposition, options, handle);
  CountOpened(error);
  return Returned(error);
}

// Which operation a change of a file's information is: its deletion mark is
// its removal (unmarked, its putting in place), its attributes what it keeps
// of its source.
FileOperation KindOfChange(FILE_INFO_BY_HANDLE_CLASS kind, const void* information) {
  if (kind == FileDispositionInfo) {
    return static_cast<const FILE_DISPOSITION_INFO*>(information)->DeleteFile ? kRemove
                                                                              : kPutInPlace;
  }
  return kKeepAttributes;
}

OsError SetInformation(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS kind, void* information,
                       DWORD size) {
  if (OsError error = Count(KindOfChange(kind, information))) return error;
  return Returned(TheSystemsCalls().set_information(handle, kind, information, size));
}

constexpr SystemCalls kCountingCalls = {
    .open_path = kCountedOpen<kOpen, &SystemCalls::open_path>,
    .open_in = OpenIn,
    .read = kCounted<kRead, &SystemCalls::read>,
    .write = kCounted<kWrite, &SystemCalls::write>,
    .close = kCountedClose<kClose, &SystemCalls::close>,
    .close_quietly = kCountedClose<kCloseQuietly, &SystemCalls::close_quietly>,
    .status = kCounted<kStatus, &SystemCalls::status>,
    .file_type = kCounted<kStatus, &SystemCalls::file_type>,
    .list = kCounted<kList, &SystemCalls::list>,
    .rename_in = kCounted<kPutInPlace, &SystemCalls::rename_in>,
    .set_information = SetInformation,
    .get_basic_information = kCounted<kKeepAttributes, &SystemCalls::get_basic_information>,
    .final_path = kCounted<kStatus, &SystemCalls::final_path>,
    .get_modified = kCounted<kKeepAttributes, &SystemCalls::get_modified>,
    .set_modified = kCounted<kKeepAttributes, &SystemCalls::set_modified>,
    .list_streams = kCounted<kKeepAttributes, &SystemCalls::list_streams>,
    .delete_path = kCounted<kRemove, &SystemCalls::delete_path>,
    .attributes_of_path = kCounted<kStatus, &SystemCalls::attributes_of_path>,
};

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
