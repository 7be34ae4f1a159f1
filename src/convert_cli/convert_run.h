#pragma once

#include "convert_cli/command_line.h"
#include "convert_cli/report.h"

// Converts the files the command line names, walking folders with
// --recursive: each file's status and notes on standard error, the first
// failure ending the run unless --keep-going, and after a run of several
// files a summary. --dry-run says on standard output what each file would
// become and writes nothing. Returns the exit code.
int RunConversion(const RunPlan& plan, Report& report);
