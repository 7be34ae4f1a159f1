// window_driver: runs trelvane.exe and works its window the way a user would,
// through the messages the controls answer to, checking each state on the way.
// A second start names files on the command line, as Explorer's "Open with"
// and "Send To" do, and drops files on the window.
//
// usage: window_driver [--pause-dir FOLDER] TRELVANE_EXE WORK_FOLDER
//
// Paths may be Linux paths (/tmp/x); under Wine they are reached through Z:.
// With --pause-dir the driver stops at "start", "complete" and "error": it
// makes FOLDER\<name>.ready and goes on once FOLDER\<name>.go exists, so a
// script can take pictures of the window in those states.
//
// Every step is printed; the first mismatch ends the run with exit code 1
// and ends trelvane.exe too, so a failed run leaves nothing behind.

#include "platform/win32/windows_api.h"
// After windows_api.h, which brings in <windows.h>.
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Generous: Wine starts slowly on a loaded machine, and the first window of
// a fresh prefix can take many seconds.
constexpr DWORD kWindowTimeoutMs = 60000;
constexpr DWORD kMessageTimeoutMs = 10000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kPauseTimeoutMs = 120000;

constexpr char kMainCaption[] = "Trelvane 1.00";
constexpr char kErrorCaption[] = "Trelvane";
constexpr char kCreditLine[] = "Trelvane 2026 [www.trelvane.example]";
// The Explorer-style open dialog keeps its file name box under this id (cmb13).
constexpr int kFileNameBoxId = 0x47C;
constexpr int kFileNameEditId = 0x480;  // edt1, where a dialog has an edit instead

PROCESS_INFORMATION g_program = {};

void Say(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& text) {
  std::printf("FAILED: %s\n", text.c_str());
  std::fflush(stdout);
  if (g_program.hProcess != nullptr) {
    TerminateProcess(g_program.hProcess, 99);
    WaitForSingleObject(g_program.hProcess, kMessageTimeoutMs);
  }
  std::exit(1);
}

void Check(bool condition, const std::string& what) {
  if (!condition) Fail(what);
  Say("  ok: " + what);
}

void CheckEqual(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual != expected) Fail(what + ": expected \"" + expected + "\", got \"" + actual + "\"");
  Say("  ok: " + what + " is \"" + actual + "\"");
}

void CheckEqual(long long actual, long long expected, const std::string& what) {
  if (actual != expected) {
    Fail(what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
  }
  Say("  ok: " + what + " is " + std::to_string(actual));
}

void Step(const std::string& title) { Say("== " + title); }

// A Linux path becomes the same place on Wine's drive Z:.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path.front() == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits until `probe` returns something other than its empty value.
template <typename Probe>
auto WaitFor(const std::string& what, Probe probe, DWORD timeout_ms = kWindowTimeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    auto result = probe();
    if (result) return result;
    if (GetTickCount64() > deadline) {
      Fail("timed out after " + std::to_string(timeout_ms / 1000) + " s waiting for " + what);
    }
    Sleep(kPollMs);
  }
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, static_cast<int>(sizeof name));
  return name;
}

bool IsClass(HWND window, const char* name) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, ClassOf(window).c_str(), -1, name, -1) ==
         CSTR_EQUAL;
}

// Asks the window itself, so the answer is what it holds now. A window that
// does not answer in time ends the run rather than hanging it.
LRESULT Ask(HWND window, UINT message, WPARAM wparam, LPARAM lparam, const char* what) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                          &result) == 0) {
    Fail(std::string("no answer to ") + what);
  }
  return static_cast<LRESULT>(result);
}

std::string TextOf(HWND window) {
  auto length = Ask(window, WM_GETTEXTLENGTH, 0, 0, "WM_GETTEXTLENGTH");
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  auto copied =
      Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), "WM_GETTEXT");
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void SetText(HWND window, const std::string& text) {
  if (Ask(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), "WM_SETTEXT") == FALSE) {
    Fail("the control did not take the text \"" + text + "\"");
  }
}

// Posted, not sent: a click may open a modal window, and a sent message
// would not come back until that window closes.
void Click(HWND button, const std::string& what) {
  Say("  click " + what);
  if (!PostMessageA(button, BM_CLICK, 0, 0)) Fail("could not post the click on " + what);
}

// Named callbacks rather than lambdas: a lambda's function pointer does not
// take the CALLBACK calling convention that 32-bit Windows asks for.
BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

BOOL CALLBACK AddWindowOfProgram(HWND window, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == g_program.dwProcessId) AddWindow(window, list);
  return TRUE;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, AddWindow, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::vector<HWND> TopLevelWindowsOfProgram() {
  std::vector<HWND> windows;
  EnumWindows(AddWindowOfProgram, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND FindChild(HWND parent, const char* class_name, const std::string& text) {
  HWND found = nullptr;
  for (HWND child : ChildrenOf(parent)) {
    if (!IsClass(child, class_name) || TextOf(child) != text) continue;
    if (found != nullptr)
      Fail("two " + std::string(class_name) + " controls read \"" + text + "\"");
    found = child;
  }
  if (found == nullptr) Fail("no " + std::string(class_name) + " control reads \"" + text + "\"");
  return found;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_EXSTYLE); }

bool IsSunken(HWND window) {
  return (StyleOf(window) & SS_SUNKEN) != 0 ||
         (ExStyleOf(window) & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) != 0;
}

struct MainWindow {
  HWND window = nullptr;
  HWND select = nullptr;
  HWND convert = nullptr;
  HWND group = nullptr;
  HWND oem_to_ansi = nullptr;
  HWND ansi_to_oem = nullptr;
  HWND progress = nullptr;
  HWND status = nullptr;
};

// The status line is the program's one sunken static text.
HWND FindStatus(HWND parent) {
  std::vector<HWND> statics;
  for (HWND child : ChildrenOf(parent)) {
    if (IsClass(child, "Static")) statics.push_back(child);
  }
  if (statics.size() == 1) return statics.front();
  HWND found = nullptr;
  for (HWND candidate : statics) {
    if (!IsSunken(candidate)) continue;
    if (found != nullptr) Fail("more than one sunken STATIC control");
    found = candidate;
  }
  if (found == nullptr) Fail("no STATIC control for the status line");
  return found;
}

HWND FindProgressBar(HWND parent) {
  HWND found = nullptr;
  for (HWND child : ChildrenOf(parent)) {
    if (!IsClass(child, PROGRESS_CLASSA)) continue;
    if (found != nullptr) Fail("more than one progress bar");
    found = child;
  }
  if (found == nullptr) Fail("no progress bar (" + std::string(PROGRESS_CLASSA) + ")");
  return found;
}

MainWindow FindMainWindow() {
  MainWindow main;
  main.window = WaitFor(std::string("the window \"") + kMainCaption + "\"", [] {
    HWND window = FindWindowA(nullptr, kMainCaption);
    DWORD process = 0;
    if (window != nullptr) GetWindowThreadProcessId(window, &process);
    return process == g_program.dwProcessId && IsWindowVisible(window) ? window : nullptr;
  });
  Say("  found the window \"" + std::string(kMainCaption) + "\" (class " + ClassOf(main.window) +
      ")");
  main.select = FindChild(main.window, "Button", "Select files...");
  main.convert = FindChild(main.window, "Button", "Convert");
  main.group = FindChild(main.window, "Button", "Convert destination:");
  main.oem_to_ansi = FindChild(main.window, "Button", "OEM -> ANSI");
  main.ansi_to_oem = FindChild(main.window, "Button", "ANSI -> OEM");
  main.progress = FindProgressBar(main.window);
  main.status = FindStatus(main.window);
  Say("  found the buttons, the radio buttons, the progress bar and the status line");
  return main;
}

bool IsChecked(HWND button) { return Ask(button, BM_GETCHECK, 0, 0, "BM_GETCHECK") == BST_CHECKED; }

void CheckProgress(HWND progress, int min, int max, int position) {
  // Only the low or high limit comes back as the result: a pointer to a
  // PBRANGE would not reach into another process.
  CheckEqual(Ask(progress, PBM_GETRANGE, TRUE, 0, "PBM_GETRANGE"), min, "progress minimum");
  CheckEqual(Ask(progress, PBM_GETRANGE, FALSE, 0, "PBM_GETRANGE"), max, "progress maximum");
  CheckEqual(Ask(progress, PBM_GETPOS, 0, 0, "PBM_GETPOS"), position, "progress position");
}

void WaitForStatus(HWND status, const std::string& expected) {
  std::string last;
  const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
  while ((last = TextOf(status)) != expected) {
    if (GetTickCount64() > deadline) {
      Fail("timed out waiting for the status \"" + expected + "\"; it reads \"" + last + "\"");
    }
    Sleep(kPollMs);
  }
  Say("  ok: the status reads \"" + expected + "\"");
}

// A dialog of the program that is open and enabled: the open dialog is
// owned by the main window, the error box is found by its caption.
HWND WaitForDialog(const std::string& what, HWND owner, const char* caption) {
  return WaitFor(what, [owner, caption]() -> HWND {
    for (HWND window : TopLevelWindowsOfProgram()) {
      if (!IsClass(window, "#32770") || !IsWindowVisible(window)) continue;
      if (owner != nullptr && GetWindow(window, GW_OWNER) != owner) continue;
      if (caption != nullptr && TextOf(window) != caption) continue;
      return window;
    }
    return nullptr;
  });
}

void WaitUntilClosed(HWND window, const std::string& what) {
  WaitFor(what + " to close", [window] { return !IsWindow(window); });
}

HWND FileNameEdit(HWND dialog) {
  HWND box = GetDlgItem(dialog, kFileNameBoxId);
  if (box == nullptr) box = GetDlgItem(dialog, kFileNameEditId);
  if (box == nullptr) Fail("the open dialog has no file name box");
  if (IsClass(box, "Edit")) return box;
  // A combo box holds its edit, a ComboBoxEx32 a combo box holding the edit.
  for (HWND child : ChildrenOf(box)) {
    if (IsClass(child, "Edit")) return child;
  }
  Fail("the file name box (class " + ClassOf(box) + ") holds no Edit");
}

// Types the folder and confirms to go there, then types the names and opens
// them: the dialog starts in the program's folder, and a list of quoted
// names is read relative to the folder on show.
void ChooseFiles(const MainWindow& main, const std::string& folder,
                 const std::vector<std::string>& names) {
  Click(main.select, "\"Select files...\"");
  HWND dialog = WaitForDialog("the open dialog", main.window, nullptr);
  Say("  the open dialog is open");
  Check(!IsWindowEnabled(main.window), "the main window is disabled while the dialog is open");
  HWND edit = FileNameEdit(dialog);
  HWND open = GetDlgItem(dialog, IDOK);
  if (open == nullptr) Fail("the open dialog has no Open button");

  SetText(edit, folder);
  Say("  typed \"" + folder + "\", pressing Open");
  // Going to a folder keeps the dialog open, so this click can be sent: it
  // comes back once the dialog shows the folder.
  Ask(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(open),
      "the Open button");
  Check(IsWindow(dialog) && IsWindowVisible(dialog), "the dialog stays open on a folder");

  std::string typed;
  if (names.size() == 1) {
    typed = names.front();
  } else {
    for (const std::string& name : names) typed += (typed.empty() ? "\"" : " \"") + name + "\"";
  }
  SetText(edit, typed);
  Say("  typed " + typed + ", pressing Open");
  Click(open, "Open");
  WaitUntilClosed(dialog, "the open dialog");
  Say("  the open dialog closed");
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) Fail("could not write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("could not read " + path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

void CheckBytes(const std::string& path, std::string_view expected) {
  if (!FileExists(path)) Fail(path + " was not written");
  const std::string actual = ReadFile(path);
  if (actual != expected) {
    Fail(path + " differs:\n  expected " + Hex(expected) + "\n  got      " + Hex(actual));
  }
  Say("  ok: " + path + " holds the expected " + std::to_string(actual.size()) + " bytes");
}

// Sources in Windows-1251 and the same text in code page 866, as the program
// writes it: each line ended by CR LF, the last one too.
struct Sample {
  const char* name;
  std::string_view source;
  std::string_view expected;
};

using namespace std::string_view_literals;

const Sample kSamples[] = {
    // "АаЁ" CR LF, a plain line ended by LF alone, "Бб end" with no line end.
    {"a.txt", "\xC0\xE0\xA8\r\nline two\n\xC1\xE1 end"sv,
     "\x80\xA0\xF0\r\nline two\r\n\x81\xA1 end\r\n"sv},
    // "Привет" LF, an empty line, "Яяё" CR LF.
    {"b.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\n\n\xDF\xFF\xB8\r\n"sv,
     "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\r\n\x9F\xEF\xF1\r\n"sv},
    // Nothing at all gives nothing.
    {"c.txt", ""sv, ""sv},
};

constexpr char kMissingName[] = "missing.txt";

void PrepareWorkFolder(const std::string& folder) {
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    Fail("could not make the work folder " + folder);
  }
  for (const Sample& sample : kSamples) {
    WriteFile(Join(folder, sample.name), sample.source);
    DeleteFileA(Join(folder, std::string("OEM_") + sample.name).c_str());
    DeleteFileA(Join(folder, std::string("ANSI_") + sample.name).c_str());
    DeleteFileA(Join(folder, std::string("ANSI_OEM_") + sample.name).c_str());
  }
  DeleteFileA(Join(folder, kMissingName).c_str());
  DeleteFileA(Join(folder, std::string("OEM_") + kMissingName).c_str());
}

std::string g_pause_folder;

// Whatever is on show is drawn before the .ready file appears.
void PauseAt(const std::string& name, std::initializer_list<HWND> shown) {
  if (g_pause_folder.empty()) return;
  for (HWND window : shown) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Ask(window, WM_NULL, 0, 0, "WM_NULL");
  }
  const std::string ready = Join(g_pause_folder, name + ".ready");
  const std::string go = Join(g_pause_folder, name + ".go");
  WriteFile(ready, "");
  Say("  paused at " + name + " until " + go + " exists");
  WaitFor(
      "the go-ahead " + go, [&go] { return FileExists(go); }, kPauseTimeoutMs);
}

// Starts the program with `args` after its name, in `current_folder` when one is given.
void Launch(const std::string& program, const std::vector<std::string>& args = {},
            const std::string& current_folder = {}) {
  std::string command_line = "\"" + program + "\"";
  for (const std::string& arg : args) command_line += " \"" + arg + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  const char* folder = current_folder.empty() ? nullptr : current_folder.c_str();
  if (!CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder, &startup, &g_program)) {
    Fail("could not start " + program + " (error " + std::to_string(GetLastError()) + ")");
  }
  Say("  started " + command_line + " (process " + std::to_string(g_program.dwProcessId) + ")");
}

// Drops `paths` on the window as Explorer does: a WM_DROPFILES whose handle
// holds a DROPFILES block, the ANSI names after it, each ended by a zero and
// the list by one more. The block is made in the program's own memory, where
// its DragQueryFile reads it: a global handle of this process would mean
// nothing there. Memory from VirtualAllocEx is a valid fixed global handle to
// Wine's GlobalLock; the program's DragFinish does not get it back, which
// costs a page until the program ends.
void DropFiles(HWND window, const std::vector<std::string>& paths) {
  std::string block(sizeof(DROPFILES), '\0');
  for (const std::string& path : paths) block += path + '\0';
  block += '\0';
  DROPFILES header = {};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = FALSE;
  block.replace(0, sizeof header, reinterpret_cast<const char*>(&header), sizeof header);
  void* remote = VirtualAllocEx(g_program.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  if (remote == nullptr ||
      !WriteProcessMemory(g_program.hProcess, remote, block.data(), block.size(), nullptr)) {
    Fail("could not put the dropped names into the program's memory");
  }
  Say("  drop " + std::to_string(paths.size()) + " name(s) on the window");
  if (!PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0)) {
    Fail("could not post WM_DROPFILES");
  }
}

// What the program writes for a source in the other direction's result:
// the same lines, each ended by CR LF.
std::string WithCrLfLines(std::string_view text) {
  std::string lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.append(line).append("\r\n");
    start = end + 1;
  }
  return lines;
}

void CloseAndCheckExitCode(const MainWindow& main) {
  if (!PostMessageA(main.window, WM_CLOSE, 0, 0)) Fail("could not post WM_CLOSE");
  if (WaitForSingleObject(g_program.hProcess, kWindowTimeoutMs) != WAIT_OBJECT_0) {
    Fail("the program did not end after its window was closed");
  }
  DWORD exit_code = 1;
  GetExitCodeProcess(g_program.hProcess, &exit_code);
  CloseHandle(g_program.hThread);
  CloseHandle(g_program.hProcess);
  g_program = {};
  CheckEqual(exit_code, 0, "the exit code");
}

// The OEM_ results of the first start are converted back by a second one:
// named by their relative names on the command line, then one of them
// dropped on the window beside the folder itself, which the window ignores.
void CheckFilesGivenToTheWindow(const std::string& program, const std::string& folder) {
  Step("start with two files on the command line");
  Launch(program, {"OEM_a.txt", "OEM_b.txt"}, folder);
  const MainWindow main = FindMainWindow();
  WaitForStatus(main.status, "2 file(s) selected");
  Check(IsWindowEnabled(main.convert), "\"Convert\" is enabled");
  Check((ExStyleOf(main.window) & WS_EX_ACCEPTFILES) != 0, "the window takes dropped files");
  Click(main.convert, "\"Convert\"");
  WaitForStatus(main.status, "Work complete");
  for (const Sample& sample : {kSamples[0], kSamples[1]}) {
    CheckBytes(Join(folder, std::string("ANSI_OEM_") + sample.name), WithCrLfLines(sample.source));
  }

  Step("drop a file and a folder on the window");
  const std::string dropped = Join(folder, "OEM_b.txt");
  DeleteFileA(Join(folder, "ANSI_OEM_a.txt").c_str());
  DeleteFileA(Join(folder, "ANSI_OEM_b.txt").c_str());
  DropFiles(main.window, {dropped, folder});
  WaitForStatus(main.status, "1 file(s) selected");
  Click(main.convert, "\"Convert\"");
  WaitForStatus(main.status, "Work complete");
  CheckBytes(Join(folder, "ANSI_OEM_b.txt"), WithCrLfLines(kSamples[1].source));
  Check(!FileExists(Join(folder, "ANSI_OEM_a.txt")), "OEM_a.txt was not converted again");

  Step("the open dialog starts at the dropped file");
  Click(main.select, "\"Select files...\"");
  HWND dialog = WaitForDialog("the open dialog", main.window, nullptr);
  CheckEqual(TextOf(FileNameEdit(dialog)), "OEM_b.txt", "the dialog's file name");
  Click(GetDlgItem(dialog, IDCANCEL), "Cancel");
  WaitUntilClosed(dialog, "the open dialog");

  Step("close");
  CloseAndCheckExitCode(main);
}

// The driver's own strings are ANSI, as the folder's path is; a name no
// ANSI page holds is made and read in UTF-16.
std::wstring WideAnsi(const std::string& text) {
  const int count = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), count);
  wide.resize(wide.size() - 1);
  return wide;
}

void WriteFileWide(const std::wstring& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  const bool ok = file != INVALID_HANDLE_VALUE &&
                  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!ok || written != bytes.size()) {
    Fail("could not write a file named in Chinese (error " + std::to_string(GetLastError()) + ")");
  }
}

void CheckBytesWide(const std::wstring& path, std::string_view expected) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("the result named in Chinese was not written");
  std::string actual(4096, '\0');
  DWORD read = 0;
  ::ReadFile(file, actual.data(), static_cast<DWORD>(actual.size()), &read, nullptr);
  CloseHandle(file);
  actual.resize(read);
  if (actual != expected) {
    Fail("the result named in Chinese differs:\n  expected " + Hex(expected) + "\n  got      " +
         Hex(actual));
  }
  Say("  ok: the result named in Chinese holds the expected " + std::to_string(read) + " bytes");
}

// Starts the program with one argument in UTF-16, as Explorer does.
void LaunchWide(const std::string& program, const std::wstring& arg, const std::string& folder) {
  std::wstring command_line = L"\"" + WideAnsi(program) + L"\" \"" + arg + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessW(WideAnsi(program).c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, WideAnsi(folder).c_str(), &startup, &g_program)) {
    Fail("could not start " + program + " (error " + std::to_string(GetLastError()) + ")");
  }
  Say("  started with a file named in Chinese (process " + std::to_string(g_program.dwProcessId) +
      ")");
}

// Drops one name in UTF-16, as Explorer drops any name.
void DropWideFile(HWND window, const std::wstring& path) {
  DROPFILES header = {};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  const std::wstring names = path + L'\0' + L'\0';
  block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
  void* remote = VirtualAllocEx(g_program.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  if (remote == nullptr ||
      !WriteProcessMemory(g_program.hProcess, remote, block.data(), block.size(), nullptr)) {
    Fail("could not put the dropped name into the program's memory");
  }
  Say("  drop a name in Chinese on the window");
  if (!PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0)) {
    Fail("could not post WM_DROPFILES");
  }
}

// A file named in a script the ANSI page cannot hold: the window takes it
// from its command line and from a drop, and converts it. The text is ASCII,
// the same in every page.
void CheckNamesInAnyScript(const std::string& program, const std::string& folder) {
  const std::wstring name = L"\u6587\u4EF6.txt";  // "文件.txt"
  const std::wstring source = WideAnsi(folder) + L"\\" + name;
  const std::wstring result = WideAnsi(folder) + L"\\ANSI_" + name;
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    Fail("could not make the work folder " + folder);
  }
  WriteFileWide(source, "plain text\nsecond line");
  DeleteFileW(result.c_str());

  Step("start with a file named in Chinese");
  LaunchWide(program, name, folder);
  const MainWindow main = FindMainWindow();
  WaitForStatus(main.status, "1 file(s) selected");
  Click(main.convert, "\"Convert\"");
  WaitForStatus(main.status, "Work complete");
  CheckBytesWide(result, "plain text\r\nsecond line\r\n");

  Step("drop a file named in Chinese on the window");
  DeleteFileW(result.c_str());
  DropWideFile(main.window, source);
  WaitForStatus(main.status, "1 file(s) selected");
  Click(main.convert, "\"Convert\"");
  WaitForStatus(main.status, "Work complete");
  CheckBytesWide(result, "plain text\r\nsecond line\r\n");

  Step("close");
  CloseAndCheckExitCode(main);
}

int Usage() {
  std::fprintf(stderr,
               "usage: window_driver [--pause-dir FOLDER | --names] TRELVANE_EXE WORK_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--pause-dir") {
    g_pause_folder = WindowsPath(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  // Names only, under a locale whose Unix file names are UTF-8.
  const bool names_only = !args.empty() && args[0] == "--names";
  if (names_only) args.erase(args.begin());
  if (args.size() != 2) return Usage();
  const std::string program = WindowsPath(args[0]);
  const std::string folder = WindowsPath(args[1]);
  if (names_only) {
    CheckNamesInAnyScript(program, folder);
    Say("PASSED");
    return 0;
  }

  Step("code pages");
  // The expected bytes are those of Windows-1251 and 866: Wine takes them
  // from the locale, LC_ALL=ru_RU.UTF-8.
  CheckEqual(GetACP(), 1251, "the ANSI code page");
  CheckEqual(GetOEMCP(), 866, "the OEM code page");

  Step("work folder " + folder);
  PrepareWorkFolder(folder);

  Step("start");
  Launch(program);
  const MainWindow main = FindMainWindow();
  Check(!IsWindowEnabled(main.convert), "\"Convert\" is disabled");
  Check(IsWindowEnabled(main.select), "\"Select files...\" is enabled");
  Check(IsChecked(main.oem_to_ansi), "\"OEM -> ANSI\" is checked");
  Check(!IsChecked(main.ansi_to_oem), "\"ANSI -> OEM\" is not checked");
  CheckProgress(main.progress, 0, 100, 0);
  CheckEqual(TextOf(main.status), kCreditLine, "the status line");
  Check(IsSunken(main.status), "the status line is sunken");
  PauseAt("start", {main.window});

  Step("select three files");
  std::vector<std::string> names;
  for (const Sample& sample : kSamples) names.push_back(sample.name);
  ChooseFiles(main, folder, names);
  WaitForStatus(main.status, "3 file(s) selected");
  Check(IsWindowEnabled(main.convert), "\"Convert\" is enabled");
  Check(IsWindowEnabled(main.window), "the main window is enabled again");

  Step("convert ANSI -> OEM");
  Click(main.ansi_to_oem, "\"ANSI -> OEM\"");
  WaitFor("\"ANSI -> OEM\" to be checked", [&main] { return IsChecked(main.ansi_to_oem); });
  Check(!IsChecked(main.oem_to_ansi), "\"OEM -> ANSI\" is no longer checked");
  Click(main.convert, "\"Convert\"");
  WaitForStatus(main.status, "Work complete");
  CheckProgress(main.progress, 0, 3, 3);
  for (const Sample& sample : kSamples) {
    CheckBytes(Join(folder, std::string("OEM_") + sample.name), sample.expected);
    Check(ReadFile(Join(folder, sample.name)) == sample.source,
          std::string(sample.name) + " is left as it was");
    Check(!FileExists(Join(folder, std::string("ANSI_") + sample.name)),
          std::string("no ANSI_") + sample.name);
  }
  PauseAt("complete", {main.window});

  Step("convert a file that does not exist");
  ChooseFiles(main, folder, {kMissingName});
  WaitForStatus(main.status, "1 file(s) selected");
  Click(main.convert, "\"Convert\"");
  HWND box = WaitForDialog("the error box", nullptr, kErrorCaption);
  Say("  the error box \"" + TextOf(box) + "\" is open");
  std::string message;
  for (HWND child : ChildrenOf(box)) {
    if (IsClass(child, "Static") && !TextOf(child).empty()) message = TextOf(child);
  }
  CheckEqual(message, "File not found.", "the error text");
  // The button's caption is in the user's language; its id says what it is.
  int buttons = 0;
  for (HWND child : ChildrenOf(box)) buttons += IsClass(child, "Button") ? 1 : 0;
  HWND ok = GetDlgItem(box, IDOK);
  Check(buttons == 1 && ok != nullptr && IsClass(ok, "Button"), "the error box has one button, OK");
  Check(!IsWindowEnabled(main.window), "the main window waits for the box");
  PauseAt("error", {main.window, box});
  Click(ok, "OK");
  WaitUntilClosed(box, "the error box");
  Check(Ask(main.window, WM_NULL, 0, 0, "WM_NULL") == 0 && IsWindowEnabled(main.window),
        "the main window answers and is enabled");
  CheckEqual(TextOf(main.status), "Converting 1 file of 1", "the status line");
  Check(IsWindowEnabled(main.convert), "\"Convert\" is still enabled");
  Check(!FileExists(Join(folder, std::string("OEM_") + kMissingName)),
        std::string("no OEM_") + kMissingName + " was made");

  Step("close");
  CloseAndCheckExitCode(main);

  CheckFilesGivenToTheWindow(program, folder);

  Say("PASSED");
  return 0;
}
