#include "platform/replacement.h"

#include "platform/path.h"

namespace platform {

// A folder on the way that is not there makes the path not found, as
// Windows says of a file created in it. The folder opened closes with the
// replacement.
OsError CreateReplacement(const char* path, FileHandle model, Replacement* replacement) {
  const std::string_view full(path);
  const std::size_t name_start = FileNameStart(full);
  const std::string folder_path =
      name_start == 0 ? std::string(".") : std::string(full.substr(0, name_start));
  FolderHandle folder = kNoFolder;
  if (OsError error = OpenFolder(folder_path.c_str(), &folder)) {
    return error == kErrorFileNotFound || error == kErrorNotAFolder ? kErrorPathNotFound : error;
  }
  const OsError error = CreateReplacementIn(folder, full.substr(name_start), model, replacement);
  if (error != kSuccess) {
    CloseFolder(folder);
    return error;
  }
  replacement->owns_folder = true;
  return kSuccess;
}

}  // namespace platform
