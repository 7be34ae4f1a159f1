#include "convert_cli/command_line.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <utility>

#include "convert_cli/given_options.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"

const char* const kUsageText =
    "usage: trelvane-convert [OPTION]... FILE...\n"
    "Converts each text FILE between the OEM (console) and ANSI code pages and\n"
    "writes the result beside it as ANSI_name or OEM_name, with CR LF line ends.\n"
    "A FILE of - is standard input, converted to standard output.\n"
    "\n"
    "  --oem-to-ansi, --ansi-to-oem   the direction (OEM to ANSI by default)\n"
    "  -f, --from PAGE                the source's page, or auto to detect it\n"
    "  -t, --to PAGE                  the result's page\n"
    "  --oem-code-page PAGE           PAGE as the OEM page\n"
    "  --ansi-code-page PAGE          PAGE as the ANSI page\n"
    "  --strict                       stop at any character the result would lose\n"
    "  --line-ends crlf|lf|cr|keep    end the result's lines so (crlf by default)\n"
    "  -r, --recursive                convert the files in folders, and below\n"
    "  --in-place                     replace each file by its result\n"
    "  --output-dir DIR               write the results into DIR instead\n"
    "  --follow-symlinks              convert the files links lead to\n"
    "  --keep-date                    give results their sources' dates\n"
    "  --force                        convert what a guard would pass over\n"
    "  --keep-going                   go on past a file that fails\n"
    "  -j, --jobs N                   convert N files at once (one a core by default)\n"
    "  --dry-run                      say what would be done; write nothing\n"
    "  --detect                       print the page each FILE is written in\n"
    "  --code-pages                   print the pages in effect\n"
    "  --list-code-pages              print the pages PAGE may be\n"
    "  --version, --help\n"
    "\n"
    "Every DOS file under old/ to UTF-8, in place:\n"
    "  trelvane-convert -r --in-place -f cp866 -t utf-8 old/\n"
    "The whole story, what is passed over and what fails: man trelvane-convert\n";

namespace {

RunPlan UsageError(std::string error) {
  RunPlan plan;
  plan.action = CommandAction::kUsageError;
  plan.error = std::move(error);
  return plan;
}

// One thread a core, which the system may not know.
int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(kMostJobs)));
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

// An option by its long name, without any value given with it: "-j4" is
// "--jobs", "--to=utf-8" is "--to".
std::string LongName(const std::string& argument) {
  const std::pair<const char*, const char*> kShort[] = {
      {"-f", "--from"}, {"-t", "--to"}, {"-r", "--recursive"}, {"-j", "--jobs"}};
  for (const auto& [short_name, long_name] : kShort) {
    if (argument.starts_with(short_name) && !argument.starts_with("--")) return long_name;
  }
  return argument.substr(0, argument.find('='));
}

// What --detect does not do: convert, write, or choose how.
constexpr const char* kConversionOptions[] = {
    "--oem-to-ansi", "--ansi-to-oem", "--from",       "--to",      "--strict",
    "--line-ends",   "--force",       "--keep-going", "--dry-run", "--in-place",
    "--keep-date",   "--output-dir",  "--jobs"};

// Reads the arguments in order into a RunPlan; the first error ends it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  RunPlan Read();

 private:
  bool ReadPageOption(const std::string& argument, std::size_t& index);
  bool SetPage(GivenPage& given, const std::string& option, const std::string& value);
  bool ReadLineEnds(const std::string& argument, std::size_t& index);
  bool ReadJobs(const std::string& argument, std::size_t& index);
  bool SetDirection(const std::string& argument);
  bool PlaceSourceAndTarget();
  std::string OptionNotForDetection() const;
  RunPlan Finish();

  const std::vector<std::string>& arguments_;
  GivenOptions command_;
  std::vector<std::string> files_;
  // Every option given, by its long name and as given, so that one that
  // cannot apply to the action chosen is refused rather than ignored.
  std::vector<std::pair<std::string, std::string>> given_;
  std::string error_;
};

RunPlan Reader::Read() {
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      if (argument.empty()) return UsageError("an empty FILE names no file");
      files_.push_back(argument);
      continue;
    }
    given_.emplace_back(LongName(argument), argument.substr(0, argument.find('=')));
    if (argument == "--") {
      options_ended = true;
    } else if (auto action = ImmediateAction(argument)) {
      RunPlan plan;
      plan.action = *action;
      return plan;
    } else if (auto printing = PrintingAction(argument)) {
      command_.printing = printing;
    } else if (argument == "--strict") {
      command_.strict = true;
    } else if (argument == "--detect") {
      command_.detect = true;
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
      if (command_.output_folder.empty()) return UsageError("--output-dir needs a folder");
    } else if (argument == "--output-dir") {
      if (i + 1 == arguments_.size() || arguments_[i + 1].empty()) {
        return UsageError("--output-dir needs a folder");
      }
      command_.output_folder = arguments_[++i];
    } else if (!SetDirection(argument) && !ReadPageOption(argument, i) &&
               !ReadLineEnds(argument, i) && !ReadJobs(argument, i)) {
      return UsageError(error_.empty() ? "unknown option " + argument : error_);
    }
  }
  return Finish();
}

// A direction given twice in different ways is refused rather than guessed.
bool Reader::SetDirection(const std::string& argument) {
  if (argument != "--oem-to-ansi" && argument != "--ansi-to-oem") return false;
  Direction chosen = argument == "--oem-to-ansi" ? Direction::kOemToAnsi : Direction::kAnsiToOem;
  if (command_.direction && *command_.direction != chosen) {
    error_ = "choose one direction";
    return false;
  }
  command_.direction = chosen;
  return true;
}

// "--oem-code-page N" or "--oem-code-page=N", and the same for the others.
bool Reader::ReadPageOption(const std::string& argument, std::size_t& index) {
  const struct {
    const char* option;
    GivenPage* page;
  } kOptions[] = {{"--oem-code-page", &command_.oem_code_page},
                  {"--ansi-code-page", &command_.ansi_code_page},
                  {"--from", &command_.from},
                  {"-f", &command_.from},
                  {"--to", &command_.to},
                  {"-t", &command_.to}};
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

// The same page twice is harmless; two different ones are refused. The last
// name given says whether the byte order is open.
bool Reader::SetPage(GivenPage& given, const std::string& option, const std::string& value) {
  std::optional<unsigned> number = PageNamed(value);
  if (!number) {
    error_ = option + ": code page " + value +
             " is not one this program can use; --list-code-pages shows those it can";
    return false;
  }
  if (given.page && *given.page != *number) {
    error_ = option + " given twice";
    return false;
  }
  given.page = number;
  given.byte_order_open = platform::LeavesByteOrderOpen(value);
  return true;
}

// "--line-ends lf" or "--line-ends=lf".
bool Reader::ReadLineEnds(const std::string& argument, std::size_t& index) {
  const std::string option = "--line-ends";
  std::string value;
  if (argument.starts_with(option + "=")) {
    value = argument.substr(option.size() + 1);
  } else if (argument == option && index + 1 < arguments_.size()) {
    value = arguments_[++index];
  } else if (argument != option) {
    return false;
  }
  const std::pair<const char*, LineEnds> kChoices[] = {{"crlf", LineEnds::kCrLf},
                                                       {"lf", LineEnds::kLf},
                                                       {"cr", LineEnds::kCr},
                                                       {"keep", LineEnds::kKeep}};
  for (const auto& [name, ends] : kChoices) {
    if (value == name) {
      command_.line_ends = ends;
      return true;
    }
  }
  error_ = "--line-ends takes crlf, lf, cr or keep";
  return false;
}

// "-j N", "-jN", "--jobs N" or "--jobs=N". Each file under way holds a few
// descriptors open, so that the number stays well inside their usual limit.
bool Reader::ReadJobs(const std::string& argument, std::size_t& index) {
  std::string value;
  if (argument.starts_with("--jobs=")) {
    value = argument.substr(std::string_view("--jobs=").size());
  } else if ((argument == "-j" || argument == "--jobs") && index + 1 < arguments_.size()) {
    value = arguments_[++index];
  } else if (argument.starts_with("-j") && argument.size() > 2) {
    value = argument.substr(2);
  } else if (argument != "-j" && argument != "--jobs") {
    return false;
  }
  const bool digits = !value.empty() && value.size() <= 2 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  const int jobs = digits ? std::stoi(value) : 0;
  if (jobs < 1 || jobs > kMostJobs) {
    error_ = "--jobs takes a number from 1 to " + std::to_string(kMostJobs);
    return false;
  }
  command_.jobs = jobs;
  return true;
}

// With OEM -> ANSI the source is the OEM side; a page named both ways for
// one side must be the same. Only the source's page can be detected.
bool Reader::PlaceSourceAndTarget() {
  const Direction direction = command_.direction.value_or(Direction::kOemToAnsi);
  GivenPage& source = SourceSide(direction, command_.oem_code_page, command_.ansi_code_page);
  GivenPage& target = TargetSide(direction, command_.oem_code_page, command_.ansi_code_page);
  const struct {
    const GivenPage* named;
    GivenPage* side;
  } kSides[] = {{&command_.from, &source}, {&command_.to, &target}};
  for (const auto& [named, side] : kSides) {
    if (!named->page) continue;
    if (side->page && *side->page != *named->page) {
      error_ = "the same side's code page is given twice";
      return false;
    }
    *side = *named;
  }
  if (target.page == kAutoCodePage) {
    error_ = "auto detects the source's page: give it with --from";
    return false;
  }
  return true;
}

// The first option given that only a conversion takes.
std::string Reader::OptionNotForDetection() const {
  for (const auto& [option, as_given] : given_) {
    if (std::find(std::begin(kConversionOptions), std::end(kConversionOptions), option) !=
        std::end(kConversionOptions)) {
      return as_given;
    }
  }
  return {};
}

RunPlan Reader::Finish() {
  if (command_.in_place && !command_.output_folder.empty()) {
    return UsageError("--in-place and --output-dir exclude each other");
  }
  if (!PlaceSourceAndTarget()) return UsageError(error_);
  if (command_.printing) return PlanFrom(command_, *command_.printing, std::move(files_));
  if (files_.empty()) return UsageError("no FILE given");
  // The one standard input cannot be read twice.
  if (std::count(files_.begin(), files_.end(), kStandardStreams) > 1) {
    return UsageError("- given more than once");
  }
  CommandAction action = CommandAction::kConvert;
  if (command_.detect) {
    if (std::string option = OptionNotForDetection(); !option.empty()) {
      return UsageError(option + " does not apply to --detect, which only reads");
    }
    action = CommandAction::kDetect;
  }
  if (command_.jobs == 0) command_.jobs = DefaultJobs();
  return PlanFrom(command_, action, std::move(files_));
}

}  // namespace

RunPlan ParseCommandLine(const std::vector<std::string>& arguments) {
  return Reader(arguments).Read();
}
