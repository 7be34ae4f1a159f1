#include <string>

#include "platform/folder.h"
#include "platform/path.h"

namespace platform {
namespace {

bool IsMissing(OsError error) { return error == kErrorFileNotFound || error == kErrorPathNotFound; }

// Whether `path` ends in a name to make, which starts at `name_start`: a root
// ("C:\", "/") has none, and a name after two delimiters and nothing else,
// as in \\server, is a network server's on Windows.
bool HasNameToMake(std::string_view path, std::size_t name_start) {
  if (name_start == path.size()) return false;
  return name_start < 2 ||
         path.substr(0, name_start).find_first_not_of("\\/") != std::string_view::npos;
}

// The folder above the last name, which starts at `name_start`; "." where
// the path has no folder.
std::string ParentOf(std::string_view path, std::size_t name_start) {
  if (name_start == 0) return ".";
  return FolderWithoutFinalDelimiter(path.substr(0, name_start));
}

// Makes `name` in the open `parent` and opens it there: never through a
// link planted under the name meanwhile.
OsError MakeAndOpenIn(FolderHandle parent, const std::string& name, FolderHandle* folder) {
  const OsError error = MakeFolderIn(parent, name);
  return error != kSuccess ? error : OpenFolderIn(parent, name, folder);
}

}  // namespace

// Only a missing folder is made: what stands there otherwise, or a root that
// cannot be opened, is the failure.
OsError OpenMadeFolder(std::string_view path, FolderHandle* folder) {
  const std::string whole = FolderWithoutFinalDelimiter(path);
  const OsError error = OpenFolder(whole.c_str(), folder);
  const std::size_t name_start = FileNameStart(whole);
  if (!IsMissing(error) || !HasNameToMake(whole, name_start)) return error;
  FolderHandle parent = kNoFolder;
  if (OsError made = OpenMadeFolder(ParentOf(whole, name_start), &parent)) return made;
  const OsError made = MakeAndOpenIn(parent, whole.substr(name_start), folder);
  CloseFolder(parent);
  return made;
}

}  // namespace platform
