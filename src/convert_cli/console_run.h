#pragma once

#include <ostream>

#include "conversion/code_page_choice.h"
#include "convert_cli/command_line.h"
#include "convert_cli/file_walk.h"

// Converts the files of `walk` as the command line asks: each file's status
// on `err`, the first failure ending the run unless --keep-going, and after
// a run of several files a summary of what was converted, skipped (by
// reason) and failed. --dry-run says on `out` what each file would become
// and writes nothing. Returns the exit code.
int RunConsoleConversion(const CommandLine& command, const FileWalk& walk,
                         const CodePageChoice* choice, std::ostream& out, std::ostream& err,
                         bool err_is_terminal);
