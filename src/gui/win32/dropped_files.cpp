#include "gui/win32/dropped_files.h"

#include "platform/win32/wide_text.h"

namespace {

constexpr UINT kCountFiles = 0xFFFFFFFF;

// Asked for its length first, so a path of any length comes whole; in
// UTF-16, so a name in any script comes as it is.
std::string DroppedFile(HDROP drop, UINT index) {
  const UINT length = DragQueryFileW(drop, index, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  const UINT copied = DragQueryFileW(drop, index, path.data(), length + 1);
  path.resize(copied);
  return platform::Utf8(path);
}

}  // namespace

std::vector<std::string> TakeDroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  const UINT count = DragQueryFileW(drop, kCountFiles, nullptr, 0);
  for (UINT index = 0; index < count; ++index) files.push_back(DroppedFile(drop, index));
  DragFinish(drop);
  return files;
}
