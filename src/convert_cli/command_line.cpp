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
    "  -f, --from PAGE        the source's code page: a number, a name such as\n"
    "                         cp866, windows-1251, koi8-r, latin1 or utf-8, or\n"
    "                         auto to detect each file's\n"
    "  -t, --to PAGE          the result's code page\n"
    "  --oem-code-page PAGE   take PAGE as the OEM page (auto when it is the source)\n"
    "  --ansi-code-page PAGE  take PAGE as the ANSI page (auto when it is the source)\n"
    "  --strict               stop at a character the other page has no exact\n"
    "                         counterpart for, at invalid UTF-8, or where the\n"
    "                         line rules would drop text, with no result;\n"
    "                         without it such a character becomes a\n"
    "                         look-alike or '?'\n"
    "  -r, --recursive        convert the files in each FILE that is a folder and\n"
    "                         in the folders below it, in sorted order; links,\n"
    "                         devices, binary and UTF-16 files and files named\n"
    "                         like a result are passed over, each with a note\n"
    "  --force                convert files found that way that look binary too\n"
    "  --in-place             replace each file by its result, written under a\n"
    "                         name of its own first: owner, group and permission\n"
    "                         bits kept (or the file refused), a failure leaving\n"
    "                         the file as it was; a symbolic link is passed over\n"
    "  --follow-symlinks      convert the file a symbolic link leads to instead\n"
    "  --output-dir DIR       write each result into DIR under its source's name,\n"
    "                         in the folders it was found in below a FILE folder;\n"
    "                         the folders are made as needed\n"
    "  --keep-date            give each result its source's modification time\n"
    "  --keep-going           go on past a file that fails; exit 1 at the end\n"
    "  --dry-run              say what each file would become; write nothing\n"
    "  --detect               print the code page each FILE is written in, one\n"
    "                         line each: \"FILE: PAGE NAME, ...\", PAGE being a\n"
    "                         number (65001 for UTF-8), ascii or binary\n"
    "  --code-pages           print the code pages in effect\n"
    "  --list-code-pages      print the code pages PAGE may be, with their names\n"
    "  --version              print the version\n"
    "  --help                 print this text\n"
    "  --                     take every later argument as a FILE\n"
    "\n"
    "A DOS file from a Russian system to UTF-8:\n"
    "  trelvane-convert --oem-code-page 866 --ansi-code-page 65001 - < old.txt > new.txt\n"
    "Files whose page is not known, each detected, to UTF-8:\n"
    "  trelvane-convert -f auto -t utf-8 *.txt\n";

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

// A page as a user names it: its number, a usual name, or "auto".
std::optional<unsigned> PageNamed(const std::string& text) {
  if (text == "auto") return kAutoCodePage;
  return platform::RecodableCodePageNamed(text);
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
  bool PlaceSourceAndTarget();
  CommandLine Finish();

  const std::vector<std::string>& arguments_;
  CommandLine command_;
  std::optional<Direction> direction_;
  std::optional<CommandAction> printing_;
  bool detect_ = false;
  // --from and --to: the source's and the target's page, whichever side
  // the direction makes each.
  std::optional<unsigned> from_;
  std::optional<unsigned> to_;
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
    } else if (argument == "-r" || argument == "--recursive") {
      command_.recursive = true;
    } else if (argument == "--force") {
      command_.force = true;
    } else if (argument == "--keep-going") {
      command_.keep_going = true;
    } else if (argument == "--dry-run") {
      command_.dry_run = true;
    } else if (argument == "--in-place") {
      command_.in_place = true;
    } else if (argument == "--keep-date") {
      command_.keep_date = true;
    } else if (argument == "--follow-symlinks") {
      command_.follow_symlinks = true;
    } else if (argument.starts_with("--output-dir=")) {
      command_.output_folder = argument.substr(std::string_view("--output-dir=").size());
    } else if (argument == "--output-dir") {
      if (i + 1 == arguments_.size()) return UsageError("--output-dir needs a folder");
      command_.output_folder = arguments_[++i];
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

// "--oem-code-page N" or "--oem-code-page=N", and the same for the others.
bool Reader::ReadPageOption(const std::string& argument, std::size_t& index) {
  const std::pair<const char*, std::optional<unsigned>*> kOptions[] = {
      {"--oem-code-page", &command_.oem_code_page},
      {"--ansi-code-page", &command_.ansi_code_page},
      {"--from", &from_},
      {"-f", &from_},
      {"--to", &to_},
      {"-t", &to_}};
  for (const auto& [option, page] : kOptions) {
    const std::string name = option;
    if (name.starts_with("--") && argument.starts_with(name + "=")) {
      return SetPage(*page, name, argument.substr(name.size() + 1));
    }
    if (argument != name) continue;
    if (index + 1 == arguments_.size()) {
      error_ = name + " needs a code page";
      return false;
    }
    return SetPage(*page, name, arguments_[++index]);
  }
  return false;
}

// The same page twice is harmless; two different ones are refused.
bool Reader::SetPage(std::optional<unsigned>& page, const std::string& option,
                     const std::string& value) {
  std::optional<unsigned> number = PageNamed(value);
  if (!number) {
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

// With OEM -> ANSI the source is the OEM side; a page named both ways for
// one side must be the same. Only the source's page can be detected.
bool Reader::PlaceSourceAndTarget() {
  auto& source = SourceSide(command_.direction, command_.oem_code_page, command_.ansi_code_page);
  auto& target = TargetSide(command_.direction, command_.oem_code_page, command_.ansi_code_page);
  for (auto [named, side] : {std::pair{&from_, &source}, std::pair{&to_, &target}}) {
    if (!*named) continue;
    if (*side && **side != **named) {
      error_ = "the same side's code page is given twice";
      return false;
    }
    *side = *named;
  }
  if (target == kAutoCodePage) {
    error_ = "auto detects the source's page: give it with --from";
    return false;
  }
  return true;
}

CommandLine Reader::Finish() {
  command_.direction = direction_.value_or(Direction::kOemToAnsi);
  if (command_.in_place && !command_.output_folder.empty()) {
    return UsageError("--in-place and --output-dir exclude each other");
  }
  if (!PlaceSourceAndTarget()) return UsageError(error_);
  if (printing_) {
    command_.action = *printing_;
    return command_;
  }
  if (command_.files.empty()) return UsageError("no FILE given");
  // The one standard input cannot be read twice.
  if (std::count(command_.files.begin(), command_.files.end(), kStandardStreams) > 1) {
    return UsageError("- given more than once");
  }
  if (detect_) command_.action = CommandAction::kDetect;
  return command_;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Reader(arguments).Read();
}
