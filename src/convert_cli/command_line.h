#pragma once

#include <string>
#include <vector>

#include "convert_cli/run_plan.h"

inline constexpr const char* kProgramName = "trelvane-convert";

// Exit codes of trelvane-convert.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitConversionFailed = 1;
inline constexpr int kExitUsageError = 2;

// The line after a usage error, so that the error itself stays in view.
inline constexpr const char* kTryHelpText = "Try 'trelvane-convert --help' for more information.";

// The FILE that stands for the standard input and output, as in most filters.
inline constexpr const char* kStandardStreams = "-";

// The most files -j converts at once.
inline constexpr int kMostJobs = 64;

// A source page to be detected in each file: "auto" where a page is named.
inline constexpr unsigned kAutoCodePage = 0;

// Reads the arguments after the program name into the plan of the run.
RunPlan ParseCommandLine(const std::vector<std::string>& arguments);
