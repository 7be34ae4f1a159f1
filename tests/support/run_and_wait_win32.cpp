// Runs a Windows program and ends only once Windows has ended it: its
// handles closed, the files that go with them gone. Under Wine the Linux
// process of a program ends first and the Wine server closes its handles
// afterwards, so a test that waited for the Linux process alone could look
// at a folder a moment too soon.
//
// usage: run_and_wait.exe PROGRAM [ARG...]
// Ends with the program's exit code.
#include "platform/win32/windows_api.h"

namespace {

// The command line after its first `count` arguments, as it was written: the
// program's arguments pass on untouched. Taken apart only as far as Windows
// takes apart a program's name: a quoted run, or up to a space.
const wchar_t* AfterArguments(const wchar_t* line, int count) {
  for (int i = 0; i < count; ++i) {
    bool quoted = false;
    for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
      if (*line == L'"') quoted = !quoted;
    }
    while (*line == L' ' || *line == L'\t') ++line;
  }
  return line;
}

}  // namespace

int wmain() {
  wchar_t* command = _wcsdup(AfterArguments(GetCommandLineW(), 1));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 127;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
