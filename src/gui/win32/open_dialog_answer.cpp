#include "gui/win32/open_dialog_answer.h"

namespace {

std::vector<std::string_view> BufferParts(std::string_view buffer) {
  std::vector<std::string_view> parts;
  while (!buffer.empty() && buffer.front() != '\0') {
    const std::size_t end = buffer.find('\0');
    parts.push_back(buffer.substr(0, end));
    if (end == std::string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  return parts;
}

// "\\server\share\x.txt", "\x.txt" or "D:\x.txt", but not "D:x.txt".
bool IsAbsoluteName(std::string_view name) {
  if (!name.empty() && name.front() == '\\') return true;
  return name.size() > 3 && name[1] == ':' && name[2] == '\\';
}

std::string FolderWithDelimiter(std::string_view folder) {
  std::string prefix(folder);
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  return prefix;
}

}  // namespace

std::vector<std::string> FilesFromDialogBuffer(std::string_view buffer) {
  const std::vector<std::string_view> parts = BufferParts(buffer);
  if (parts.size() <= 1) return {parts.begin(), parts.end()};
  const std::string folder = FolderWithDelimiter(parts.front());
  std::vector<std::string> files;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(IsAbsoluteName(parts[i]) ? std::string(parts[i])
                                             : folder + std::string(parts[i]));
  }
  return files;
}
