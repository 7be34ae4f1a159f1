#include <iostream>
#include <string>
#include <vector>

#include "convert_cli/convert_command.h"
#include "convert_cli/standard_error_buffer.h"
#include "platform/console.h"
#include "platform/replacement.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::DeleteUnfinishedFilesOnInterrupt();
  StandardErrorBuffer err_buffer;
  std::ostream err(&err_buffer);
  int exit_code = RunConvertCommand(arguments, std::cout, err, platform::StandardErrorIsTerminal());
  err.flush();
  return exit_code;
}
