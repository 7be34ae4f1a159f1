#pragma once

#include <string>

#include "convert_cli/command_line.h"

// What is wrong with where --output-dir lies, before anything is made or
// converted: inside a folder the run walks, its results would land among
// the sources, on them even, so it may lie there only while it holds no
// file (the walk passes it over, and nothing in it is a source). Empty when
// nothing is wrong.
std::string OutputFolderPlaceError(const RunPlan& plan);
