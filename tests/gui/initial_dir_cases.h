#pragma once

#include <string>
#include <vector>

// A program path and the folder the open dialog starts in, in the path
// notation of the platform the tests are built for.
struct InitialDirCase {
  std::string program;
  std::string initial_dir;
};

const std::vector<InitialDirCase>& InitialDirCases();
