#include "gui/win32/open_dialog_win32.h"

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui/win32/open_dialog_answer.h"
#include "platform/win32/wide_text.h"

namespace {

// Room for as many chosen names as the dialog returns in one buffer.
constexpr DWORD kFileBufferSize = 65519;

constexpr std::array<std::pair<TOpenOption, DWORD>, 8> kOptionFlags = {{
    {TOpenOption::ofReadOnly, OFN_READONLY},
    {TOpenOption::ofOverwritePrompt, OFN_OVERWRITEPROMPT},
    {TOpenOption::ofHideReadOnly, OFN_HIDEREADONLY},
    {TOpenOption::ofNoChangeDir, OFN_NOCHANGEDIR},
    {TOpenOption::ofAllowMultiSelect, OFN_ALLOWMULTISELECT},
    {TOpenOption::ofPathMustExist, OFN_PATHMUSTEXIST},
    {TOpenOption::ofFileMustExist, OFN_FILEMUSTEXIST},
    {TOpenOption::ofEnableSizing, OFN_ENABLESIZING},
}};

// Only what the options ask for: the read-only box shows unless hidden.
DWORD DialogFlags(const TOpenDialog& dialog) {
  DWORD flags = OFN_EXPLORER;
  for (const auto& [option, flag] : kOptionFlags) {
    if (dialog.HasOption(option)) flags |= flag;
  }
  return flags;
}

// "Text|*.txt|All|*.*" as the dialog takes it: "Text\0*.txt\0All\0*.*\0\0".
std::wstring FilterWithNulls(const std::string& filter) {
  std::wstring pairs = platform::Wide(filter);
  std::replace(pairs.begin(), pairs.end(), L'|', L'\0');
  return pairs + std::wstring(2, L'\0');
}

// The previous file name is where the dialog starts; one too long is left out.
std::vector<wchar_t> FileBuffer(const std::string& file_name) {
  const std::wstring name = platform::Wide(file_name);
  std::vector<wchar_t> buffer(kFileBufferSize + 1, L'\0');
  if (name.size() < kFileBufferSize) std::copy(name.begin(), name.end(), buffer.begin());
  return buffer;
}

// What the dialog is given, in UTF-16, kept alive by the caller.
struct RequestTexts {
  std::wstring filter;
  std::wstring initial_dir;
  std::wstring title;
};

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// The dialog's settings; the texts and the buffer stay the caller's.
OPENFILENAMEW Request(const TOpenDialog& dialog, HWND owner, const RequestTexts& texts,
                      std::vector<wchar_t>& buffer) {
  OPENFILENAMEW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFilter = dialog.Filter().empty() ? nullptr : texts.filter.c_str();
  request.nFilterIndex = static_cast<DWORD>(std::max(0, dialog.FilterIndex()));
  request.lpstrFile = buffer.data();
  request.nMaxFile = kFileBufferSize;
  request.lpstrInitialDir = OrNull(texts.initial_dir);
  request.lpstrTitle = OrNull(texts.title);
  request.Flags = DialogFlags(dialog);
  return request;
}

}  // namespace

// In UTF-16, so that names in any script come back as they are.
std::optional<OpenDialogAnswer> RunOpenDialog(const TOpenDialog& dialog, HWND owner) {
  const RequestTexts texts{FilterWithNulls(dialog.Filter()), platform::Wide(dialog.InitialDir()),
                           platform::Wide(dialog.Title())};
  std::vector<wchar_t> buffer = FileBuffer(dialog.FileName());
  OPENFILENAMEW request = Request(dialog, owner, texts, buffer);
  if (!GetOpenFileNameW(&request)) return std::nullopt;
  const std::u16string_view answer(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size());
  return OpenDialogAnswer{FilesFromDialogBuffer(answer),
                          static_cast<int>(request.nFilterIndex),
                          (request.Flags & OFN_READONLY) != 0};
}
