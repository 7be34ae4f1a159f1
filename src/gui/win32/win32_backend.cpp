#include "gui/win32/win32_backend.h"

#include <commctrl.h>

#include "gui/platform_backend.h"
#include "gui/win32/open_dialog_win32.h"
#include "gui/win32/saved_focus.h"
#include "platform/win32/wide_text.h"

std::unique_ptr<Backend> CreatePlatformBackend() { return std::make_unique<Win32Backend>(); }

Win32Backend::Win32Backend() {
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
}

void Win32Backend::SetApplicationTitle(const std::string& title) { title_ = title; }

void Win32Backend::ShowForm(TForm& form) {
  FormWindow* window = WindowOf(form);
  if (window == nullptr) {
    windows_.push_back(std::make_unique<FormWindow>(form, nullptr, windows_.empty()));
    window = windows_.back().get();
  }
  window->Show();
}

// The dialog manager gives the form the keyboard of a dialog: Tab and
// Shift+Tab between controls, arrows within the radio group, Enter and Space
// on the focused button.
void Win32Backend::RunMessageLoop(TForm& main_form) {
  FormWindow* window = WindowOf(main_form);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HWND form = window == nullptr ? nullptr : window->Handle();
    if (form != nullptr && IsDialogMessageW(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Backend::CloseForm(TForm& form) {
  if (FormWindow* window = WindowOf(form)) window->Close();
}

std::optional<OpenDialogAnswer> Win32Backend::ExecuteOpenDialog(const TOpenDialog& dialog) {
  SavedFocus saved;
  return RunOpenDialog(dialog, saved.Active());
}

void Win32Backend::ShowErrorBox(const std::string& text, const std::string& caption) {
  SavedFocus saved;
  MessageBoxW(saved.Active(), platform::Wide(text).c_str(), platform::Wide(caption).c_str(),
              MB_ICONERROR | MB_OK);
}

// A path longer than the buffer comes back cut short and filling it: then
// the buffer grows and the call is made again.
std::string Win32Backend::ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length < size) return platform::Utf8(path.substr(0, length));
    path.resize(path.size() * 2);
  }
}

FormWindow* Win32Backend::WindowOf(const TForm& form) const {
  for (const auto& window : windows_) {
    if (&window->Form() == &form) return window.get();
  }
  return nullptr;
}
