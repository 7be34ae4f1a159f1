#include "convert_cli/command_line.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/code_page_recoder.h"

const char* const kUsageText =
    "usage: trelvane-convert [OPTION]... FILE...\n"
    "Converts each text FILE between the OEM (console) and ANSI code pages and\n"
    "writes the result beside it as ANSI_name or OEM_name, with CR LF line ends.\n"
    "The pages are the system's unless chosen; either may be UTF-8 (65001).\n"
    "Stops at the first file that fails; a result appears only once complete.\n"
    "Warns when the DOS line rules drop text (after a Ctrl+Z, or a lone CR).\n"
    "A FILE of - reads standard input and writes the result to standard output;\n"
    "status lines go to standard error.\n"
    "On a terminal, a file that takes more than a second shows its share done\n"
    "in its status line.\n"
    "\n"
    "  --oem-to-ansi          OEM to ANSI, results named ANSI_name (the default)\n"
    "  --ansi-to-oem          ANSI to OEM, results named OEM_name\n"
    "  --oem-code-page N      take code page N as the OEM page\n"
    "  --ansi-code-page N     take code page N as the ANSI page\n"
    "  --strict               stop at a character the other page has no exact\n"
    "                         counterpart for, at invalid UTF-8, or where the\n"
    "                         line rules would drop text, with no result;\n"
    "                         without it such a character becomes a\n"
    "                         look-alike or '?'\n"
    "  --detect               print the code page each FILE is written in, one\n"
    "                         line each: \"FILE: PAGE NAME, ...\", PAGE being a\n"
    "                         number (65001 for UTF-8), ascii or binary\n"
    "  --code-pages           print the code pages in effect\n"
    "  --list-code-pages      print the code pages N may be\n"
    "  --version              print the version\n"
    "  --help                 print this text\n"
    "  --                     take every later argument as a FILE\n"
    "\n"
    "A DOS file from a Russian system to UTF-8:\n"
    "  trelvane-convert --oem-code-page 866 --ansi-code-page 65001 - < old.txt > new.txt\n";

namespace {

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.action = CommandAction::kUsageError;
  command.error = std::move(error);
  return command;
}

std::optional<CommandAction> ImmediateAction(const std::string& argument) {
  if (argument == "--help" || argument == "-h") return CommandAction::kHelp;
  if (argument == "--version") return CommandAction::kVersion;
  return std::nullopt;
}

// These print what the rest of the command line chooses, so it is read first.
std::optional<CommandAction> PrintingAction(const std::string& argument) {
  if (argument == "--code-pages") return CommandAction::kCodePages;
  if (argument == "--list-code-pages") return CommandAction::kListCodePages;
  return std::nullopt;
}

// A code page number as written, in decimal; nothing for anything else.
std::optional<unsigned> PageNumber(const std::string& text) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<unsigned>(std::stoul(text));
}

// Reads the arguments in order into a CommandLine; the first error ends it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  CommandLine Read();

 private:
  bool ReadPageOption(const std::string& argument, std::size_t& index);
  bool SetPage(std::optional<unsigned>& page, const std::string& option, const std::string& value);
  bool SetDirection(const std::string& argument);
  CommandLine Finish();

  const std::vector<std::string>& arguments_;
  CommandLine command_;
  std::optional<Direction> direction_;
  std::optional<CommandAction> printing_;
  bool detect_ = false;
  std::string error_;
};

CommandLine Reader::Read() {
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      command_.files.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (auto action = ImmediateAction(argument)) {
      command_.action = *action;
      return command_;
    } else if (auto printing = PrintingAction(argument)) {
      printing_ = printing;
    } else if (argument == "--strict") {
      command_.strict = true;
    } else if (argument == "--detect") {
      detect_ = true;
    } else if (!SetDirection(argument) && !ReadPageOption(argument, i)) {
      return UsageError(error_.empty() ? "unknown option " + argument : error_);
    }
  }
  return Finish();
}

// A direction given twice in different ways is refused rather than guessed.
bool Reader::SetDirection(const std::string& argument) {
  if (argument != "--oem-to-ansi" && argument != "--ansi-to-oem") return false;
  Direction chosen = argument == "--oem-to-ansi" ? Direction::kOemToAnsi : Direction::kAnsiToOem;
  if (direction_ && *direction_ != chosen) {
    error_ = "choose one direction";
    return false;
  }
  direction_ = chosen;
  return true;
}

// "--oem-code-page N" or "--oem-code-page=N", and the same for ANSI.
bool Reader::ReadPageOption(const std::string& argument, std::size_t& index) {
  constexpr std::pair<const char*, std::optional<unsigned> CommandLine::*> kOptions[] = {
      {"--oem-code-page", &CommandLine::oem_code_page},
      {"--ansi-code-page", &CommandLine::ansi_code_page}};
  for (const auto& [option, page] : kOptions) {
    const std::string name = option;
    if (argument.rfind(name + "=", 0) == 0) {
      return SetPage(command_.*page, name, argument.substr(name.size() + 1));
    }
    if (argument != name) continue;
    if (index + 1 == arguments_.size()) {
      error_ = name + " needs a code page number";
      return false;
    }
    return SetPage(command_.*page, name, arguments_[++index]);
  }
  return false;
}

// The same page twice is harmless; two different ones are refused.
bool Reader::SetPage(std::optional<unsigned>& page, const std::string& option,
                     const std::string& value) {
  std::optional<unsigned> number = PageNumber(value);
  if (!number || !platform::IsRecodableCodePage(*number)) {
    error_ = option + ": code page " + value +
             " is not one this program can use; --list-code-pages shows those it can";
    return false;
  }
  if (page && *page != *number) {
    error_ = option + " given twice";
    return false;
  }
  page = number;
  return true;
}

CommandLine Reader::Finish() {
  if (printing_) {
    command_.action = *printing_;
    return command_;
  }
  if (command_.files.empty()) return UsageError("no FILE given");
  // The one standard input cannot be read twice.
  if (std::count(command_.files.begin(), command_.files.end(), kStandardStreams) > 1) {
    return UsageError("- given more than once");
  }
  command_.direction = direction_.value_or(Direction::kOemToAnsi);
  if (detect_) command_.action = CommandAction::kDetect;
  return command_;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Reader(arguments).Read();
}
