#include "gui/win32/open_dialog_win32.h"

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui/win32/open_dialog_answer.h"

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
std::string FilterWithNulls(const std::string& filter) {
  std::string pairs = filter;
  std::replace(pairs.begin(), pairs.end(), '|', '\0');
  return pairs + std::string(2, '\0');
}

// The previous file name is where the dialog starts; one too long is left out.
std::vector<char> FileBuffer(const std::string& file_name) {
  std::vector<char> buffer(kFileBufferSize + 1, '\0');
  if (file_name.size() < kFileBufferSize)
    std::copy(file_name.begin(), file_name.end(), buffer.begin());
  return buffer;
}

// The dialog's settings; the filter and the buffer stay the caller's.
OPENFILENAMEA Request(const TOpenDialog& dialog, HWND owner, const std::string& filter,
                      std::vector<char>& buffer) {
  OPENFILENAMEA request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFilter = dialog.Filter().empty() ? nullptr : filter.c_str();
  request.nFilterIndex = static_cast<DWORD>(std::max(0, dialog.FilterIndex()));
  request.lpstrFile = buffer.data();
  request.nMaxFile = kFileBufferSize;
  request.lpstrInitialDir = dialog.InitialDir().empty() ? nullptr : dialog.InitialDir().c_str();
  request.lpstrTitle = dialog.Title().empty() ? nullptr : dialog.Title().c_str();
  request.Flags = DialogFlags(dialog);
  return request;
}

}  // namespace

std::optional<OpenDialogAnswer> RunOpenDialog(const TOpenDialog& dialog, HWND owner) {
  const std::string filter = FilterWithNulls(dialog.Filter());
  std::vector<char> buffer = FileBuffer(dialog.FileName());
  OPENFILENAMEA request = Request(dialog, owner, filter, buffer);
  if (!GetOpenFileNameA(&request)) return std::nullopt;
  return OpenDialogAnswer{FilesFromDialogBuffer({buffer.data(), buffer.size()}),
                          static_cast<int>(request.nFilterIndex),
                          (request.Flags & OFN_READONLY) != 0};
}
