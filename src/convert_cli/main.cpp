#include <iostream>
#include <string>
#include <vector>

#include "convert_cli/convert_command.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunConvertCommand(arguments, std::cout, std::cerr, platform::StandardErrorIsTerminal());
}
