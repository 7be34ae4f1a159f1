#include "gui/win32/dropped_files.h"

namespace {

constexpr UINT kCountFiles = 0xFFFFFFFF;

// Asked for its length first, so a path of any length comes whole.
std::string DroppedFile(HDROP drop, UINT index) {
  const UINT length = DragQueryFileA(drop, index, nullptr, 0);
  std::string path(length + 1, '\0');
  const UINT copied = DragQueryFileA(drop, index, path.data(), length + 1);
  path.resize(copied);
  return path;
}

}  // namespace

std::vector<std::string> TakeDroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  const UINT count = DragQueryFileA(drop, kCountFiles, nullptr, 0);
  for (UINT index = 0; index < count; ++index) files.push_back(DroppedFile(drop, index));
  DragFinish(drop);
  return files;
}
