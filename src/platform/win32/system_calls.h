#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os_error.h"
#include "platform/system_calls_in_force.h"
#include "platform/win32/windows_api.h"

namespace platform {

// The calls the file, folder and replacement services make, each reporting
// failure as its Windows code. They are reached through this table alone,
// so that a test build can put calls of its own in front of them
// (fault_injection/file_faults.h) and fail any one.
struct SystemCalls {
  // CreateFileW: a file or folder by its path.
  OsError (*open_path)(const wchar_t* path, DWORD access, DWORD share, DWORD disposition,
                       DWORD flags, HANDLE* handle);
  // NtCreateFile: `name` reached through the open `folder`, or a stream of
  // the open file `folder` where `name` begins with ':'.
  OsError (*open_in)(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share,
                     ULONG disposition, ULONG options, HANDLE* handle);
  OsError (*read)(HANDLE file, void* buffer, DWORD size, DWORD* count);
  OsError (*write)(HANDLE file, const void* data, DWORD size, DWORD* count);
  OsError (*close)(HANDLE handle);
  // What nothing was written to (a folder, a name only looked at): closing
  // it loses nothing, so its failure is never one of the run's.
  OsError (*close_quietly)(HANDLE handle);
  OsError (*status)(HANDLE handle, BY_HANDLE_FILE_INFORMATION* status);
  OsError (*file_type)(HANDLE handle, DWORD* type);
  // The next names of a folder, from its first with `restart`;
  // kErrorNoMoreFiles after its last.
  OsError (*list)(HANDLE folder, bool restart, void* buffer, DWORD size);
  // NtSetInformationFile's rename: the open `file` takes `name` in the open
  // `folder`, replacing what stood there.
  OsError (*rename_in)(HANDLE file, HANDLE folder, std::wstring_view name);
  // SetFileInformationByHandle: a deletion mark or the attributes.
  OsError (*set_information)(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS kind, void* information,
                             DWORD size);
  OsError (*get_basic_information)(HANDLE handle, FILE_BASIC_INFO* information);
  OsError (*final_path)(HANDLE handle, std::wstring* path);
  OsError (*get_modified)(HANDLE handle, FILETIME* modified);
  OsError (*set_modified)(HANDLE handle, const FILETIME* modified);
  // The names of a file's alternate streams, ":name:$DATA" each.
  OsError (*list_streams)(HANDLE file, std::vector<std::wstring>* streams);
  OsError (*delete_path)(const wchar_t* path);
  OsError (*attributes_of_path)(const wchar_t* path, DWORD* attributes);
};

}  // namespace platform
