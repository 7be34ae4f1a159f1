#include <filesystem>

#include "initial_dir_cases.h"

// Installed in the system's program folders, the program starts the dialog
// in the current folder instead, the home folder when started from the menu.
const std::vector<InitialDirCase>& InitialDirCases() {
  static const std::string current = std::filesystem::current_path().string();
  static const std::vector<InitialDirCase> cases = {
      {"/opt/trelvane/bin/trelvane", "/opt/trelvane/bin"},
      {"/trelvane", "/"},
      {"trelvane", ""},
      {"/usr/bin/trelvane", current},
      {"/usr/local/bin/trelvane", current},
      {"/usr/bin/tools/trelvane", "/usr/bin/tools"},
  };
  return cases;
}
