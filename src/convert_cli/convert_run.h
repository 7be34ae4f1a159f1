#pragma once

#include <ostream>

#include "convert_cli/command_line.h"

// Converts the files the command line names, walking folders with
// --recursive: each file's status and notes on `err`, the first failure
// ending the run unless --keep-going, and after a run of several files a
// summary. --dry-run says on `out` what each file would become and writes
// nothing. Returns the exit code.
int RunConversion(const CommandLine& command, std::ostream& out, std::ostream& err,
                  bool err_is_terminal);
