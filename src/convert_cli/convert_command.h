#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs trelvane-convert with the arguments after the program name; answers go
// to `out`, status texts and errors to `err`, with the progress of long files
// when `err_is_terminal`, every line through one Printer. Returns the exit
// code.
int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal = false);
