#include "convert_cli/command_line.h"

#include <algorithm>
#include <optional>

const char* const kUsageText =
    "usage: trelvane-convert [--oem-to-ansi | --ansi-to-oem] FILE...\n"
    "Converts each text FILE between the system's OEM (console) and ANSI code\n"
    "pages and writes the result beside it as ANSI_name or OEM_name, with CR LF\n"
    "line ends. Stops at the first file that fails. A FILE of - reads standard\n"
    "input and writes the result to standard output; status lines go to\n"
    "standard error. On a terminal, a file that takes more than a second shows\n"
    "its share done in its status line.\n"
    "\n"
    "  --oem-to-ansi  OEM to ANSI, results named ANSI_name (the default)\n"
    "  --ansi-to-oem  ANSI to OEM, results named OEM_name\n"
    "  --code-pages   print the code pages in effect\n"
    "  --version      print the version\n"
    "  --help         print this text\n"
    "  --             take every later argument as a FILE\n";

namespace {

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.action = CommandAction::kUsageError;
  command.error = std::move(error);
  return command;
}

std::optional<CommandAction> InformationAction(const std::string& argument) {
  if (argument == "--help" || argument == "-h") return CommandAction::kHelp;
  if (argument == "--version") return CommandAction::kVersion;
  if (argument == "--code-pages") return CommandAction::kCodePages;
  return std::nullopt;
}

}  // namespace

// A direction given twice in different ways is refused rather than guessed.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  std::optional<Direction> direction;
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      command.files.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (auto action = InformationAction(argument)) {
      command.action = *action;
      return command;
    } else if (argument == "--oem-to-ansi" || argument == "--ansi-to-oem") {
      Direction chosen =
          argument == "--oem-to-ansi" ? Direction::kOemToAnsi : Direction::kAnsiToOem;
      if (direction && *direction != chosen) return UsageError("choose one direction");
      direction = chosen;
    } else {
      return UsageError("unknown option " + argument);
    }
  }
  if (command.files.empty()) return UsageError("no FILE given");
  // The one standard input cannot be read twice.
  if (std::count(command.files.begin(), command.files.end(), kStandardStreams) > 1) {
    return UsageError("- given more than once");
  }
  command.direction = direction.value_or(Direction::kOemToAnsi);
  return command;
}
