#include "platform/console.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/file.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// Consoles of older Windows refuse a write larger than their 64 KiB buffer
// holds, so long texts go in pieces well below it.
constexpr std::size_t kConsoleWriteCharacters = 8192;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console may take fewer characters a call than asked; the rest follow.
OsError WriteToConsole(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    DWORD count = static_cast<DWORD>(std::min(text.size(), kConsoleWriteCharacters));
    if (!WriteConsoleW(console, text.data(), count, &written, nullptr)) {
      return GetLastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    text.remove_prefix(written);
  }
  return kSuccess;
}

OsError WriteStandardStream(DWORD which, std::string_view text) {
  HANDLE handle = GetStdHandle(which);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return ERROR_INVALID_HANDLE;
  if (!IsConsole(handle)) {
    return WriteToFile(reinterpret_cast<FileHandle>(handle), text.data(), text.size());
  }
  return WriteToConsole(handle, Wide(text));
}

}  // namespace

// Only a console has a console mode: files, pipes and devices refuse the call.
bool StandardErrorIsTerminal() { return IsConsole(GetStdHandle(STD_ERROR_HANDLE)); }

OsError WriteStandardError(std::string_view text) {
  return WriteStandardStream(STD_ERROR_HANDLE, text);
}

OsError WriteStandardOutput(std::string_view text) {
  return WriteStandardStream(STD_OUTPUT_HANDLE, text);
}

OsError CloseStandardOutput() {
  HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return kSuccess;
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
  return CloseFile(reinterpret_cast<FileHandle>(handle));
}

// A handle the program was started without stays null, and a new file's
// handle never takes its place: there is nothing to stand in for.
void StandInForClosedStandardStreams() {}

}  // namespace platform
