/*
 * Cuts the buffer into views at its nulls, joins folder and names in UTF-16, and converts each
 * finished path to UTF-8 last.
 */
#include "gui/win32/open_dialog_answer.h"

#include "platform/code_page_tables/utf8_codec.h"

namespace {

// Stops at the first empty part, so whatever follows a double null is ignored; the views point
// into the caller's buffer and must not outlive it.
std::vector<std::u16string_view> BufferParts(std::u16string_view buffer) {
  std::vector<std::u16string_view> parts;
  while (!buffer.empty() && buffer.front() != u'\0') {
    const std::size_t end = buffer.find(u'\0');
    parts.push_back(buffer.substr(0, end));
    if (end == std::u16string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  return parts;
}

// "\\server\share\x.txt", "\x.txt" or "D:\x.txt", but not "D:x.txt".
bool IsAbsoluteName(std::u16string_view name) {
  if (!name.empty() && name.front() == u'\\') return true;
  return name.size() > 3 && name[1] == u':' && name[2] == u'\\';
}

// A drive root such as "D:\" already ends in the delimiter and gains no second one.
std::u16string FolderWithDelimiter(std::u16string_view folder) {
  std::u16string prefix(folder);
  if (prefix.empty() || prefix.back() != u'\\') prefix += u'\\';
  return prefix;
}

}  // namespace

std::vector<std::string> FilesFromDialogBuffer(std::u16string_view buffer) {
  const std::vector<std::u16string_view> parts = BufferParts(buffer);
  std::vector<std::string> files;
  if (parts.size() == 1) files.push_back(platform::Utf16ToUtf8(parts.front()));
  if (parts.size() <= 1) return files;
  const std::u16string folder = FolderWithDelimiter(parts.front());
  // Part 0 is the folder, so names start at 1: "C:\a" and "x.txt" give "C:\a\x.txt".
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(platform::Utf16ToUtf8(IsAbsoluteName(parts[i]) ? std::u16string(parts[i])
                                                            : folder + std::u16string(parts[i])));
  }
  return files;
}
