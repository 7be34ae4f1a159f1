#include "initial_dir_cases.h"

const std::vector<InitialDirCase>& InitialDirCases() {
  static const std::vector<InitialDirCase> cases = {
      {"/opt/trelvane/bin/trelvane", "/opt/trelvane/bin"},
      {"/trelvane", "/"},
      {"trelvane", ""},
  };
  return cases;
}
