#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "convert_cli/convert_command.h"

// What one run of trelvane-convert, in this process, answered.
struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

inline Outcome RunCommand(const std::vector<std::string>& arguments, bool err_is_terminal = false) {
  std::ostringstream out, err;
  int exit_code = RunConvertCommand(arguments, out, err, err_is_terminal);
  return {exit_code, out.str(), err.str()};
}
