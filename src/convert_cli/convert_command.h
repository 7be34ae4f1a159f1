#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "convert_cli/printer.h"
#include "platform/os_error.h"

// Runs trelvane-convert with the arguments after the program name; answers go
// to `out`, status texts and errors to `err`, with the progress of long files
// when `err_is_terminal`: every line is an event of one Report (report.h),
// said through one Printer. Returns the exit code.
int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal = false);
int RunConvertCommand(const std::vector<std::string>& arguments, Printer& printer);

// The exit code once standard output is closed, `closing` the first failure
// of a write to it or of its close: output lost is a failure, told on
// standard error, as much as a file that could not be written.
int ExitCodeAfterOutput(platform::OsError closing, int exit_code, Printer& printer);
