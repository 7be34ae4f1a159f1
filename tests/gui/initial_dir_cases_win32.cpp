#include "initial_dir_cases.h"

// A drive's root keeps its backslash; any other folder loses it.
const std::vector<InitialDirCase>& InitialDirCases() {
  static const std::vector<InitialDirCase> cases = {
      {"C:\\Program Files\\Trelvane\\trelvane.exe", "C:\\Program Files\\Trelvane"},
      {"C:\\trelvane.exe", "C:\\"},
      {"C:trelvane.exe", "C:"},
      {"\\\\srv\\share\\trelvane.exe", "\\\\srv\\share"},
      {"trelvane.exe", ""},
      {"C:\\Windows\\System32\\trelvane.exe", "C:\\Windows\\System32"},
  };
  return cases;
}
