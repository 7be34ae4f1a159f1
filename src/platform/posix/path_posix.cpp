#include "platform/path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

namespace platform {

std::size_t FileNameStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string FolderWithoutFinalDelimiter(std::string_view folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

// Lexically normal, as a file manager would name the file: "./a.txt" and
// "dir/../a.txt" become the folder's own path to a.txt.
std::string FullPath(std::string_view name) {
  if (name.empty()) return std::string(name);
  return std::filesystem::absolute(std::filesystem::path(name)).lexically_normal().string();
}

std::size_t PathLength(std::string_view path) { return path.size(); }

std::string NameAsMatched(std::string_view path) { return std::string(path); }

bool IsFolder(std::string_view path) {
  struct stat status {};
  return stat(std::string(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

namespace {

// Where packages and installs put programs. The administrator may write
// there, yet it is no place for text files either.
bool IsProgramsFolder(std::string_view folder) {
  static constexpr std::array<std::string_view, 8> kFolders = {
      "/bin",       "/sbin",          "/usr/bin",        "/usr/sbin",
      "/usr/games", "/usr/local/bin", "/usr/local/sbin", "/usr/local/games"};
  for (std::string_view known : kFolders) {
    if (folder == known) return true;
  }
  return false;
}

// A folder that exists but refuses the user's files: the system's, not the user's.
bool RefusesWriting(const std::string& folder) {
  return access(folder.c_str(), F_OK) == 0 && access(folder.c_str(), W_OK) != 0;
}

}  // namespace

std::string DocumentStartFolder(std::string_view program_folder) {
  const std::string folder = FolderWithoutFinalDelimiter(program_folder);
  if (folder.empty() || !(IsProgramsFolder(folder) || RefusesWriting(folder))) return folder;
  std::error_code unknown;
  const std::filesystem::path current = std::filesystem::current_path(unknown);
  return unknown ? folder : current.string();
}

}  // namespace platform
