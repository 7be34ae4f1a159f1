#include <unistd.h>

#include <filesystem>

#include "initial_dir_cases.h"

// Installed in the system's program folders, the program starts the dialog
// in the current folder instead, the home folder when started from the menu.
const std::vector<InitialDirCase>& InitialDirCases() {
  static const std::string current = std::filesystem::current_path().string();
  // The root folder is the system's to anyone but the administrator.
  static const std::string root = access("/", W_OK) == 0 ? "/" : current;
  static const std::vector<InitialDirCase> cases = {
      {"/opt/trelvane/bin/trelvane", "/opt/trelvane/bin"},
      {"/trelvane", root},
      {"trelvane", ""},
      {"/usr/bin/trelvane", current},
      {"/usr/local/bin/trelvane", current},
      {"/usr/bin/tools/trelvane", "/usr/bin/tools"},
  };
  return cases;
}
