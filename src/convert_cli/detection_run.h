#pragma once

#include "convert_cli/command_line.h"
#include "convert_cli/report.h"

// --detect: prints a line for each FILE, and with --recursive for each
// regular file below each folder FILE, in the walk's order, saying which page
// it is written in. A file or folder that cannot be read is named on
// standard error and the rest are still looked at; what the walk passes
// over is noted there too. Returns the exit code.
int DetectFiles(const RunPlan& plan, Report& report);
