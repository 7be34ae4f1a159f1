#pragma once

#include <vector>

// A program path and the folder the open dialog starts in, in the path
// notation of the platform the tests are built for.
struct InitialDirCase {
  const char* program;
  const char* initial_dir;
};

const std::vector<InitialDirCase>& InitialDirCases();
