#include "convert_cli/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "convert_cli/given_options.h"
#include "convert_cli/option_suggestion.h"
#include "convert_cli/option_table.h"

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

// The option an argument names, and the value given in it, if any:
// "--name", "--name=VALUE", "-s", and with an attached value "-sVALUE".
struct NamedOption {
  const OptionRow* option = nullptr;
  std::optional<std::string> value;
};

std::optional<std::string> ValueIn(const OptionRow& option, std::string_view argument) {
  if (option.value == ValueKind::kNone) return std::nullopt;
  const std::string_view long_name = option.long_name;
  if (argument.starts_with(long_name) && argument.substr(long_name.size()).starts_with('=')) {
    return std::string(argument.substr(long_name.size() + 1));
  }
  const std::size_t short_size = option.short_name ? std::strlen(option.short_name) : 0;
  if (option.attached_value && argument.starts_with(option.short_name) &&
      argument.size() > short_size) {
    return std::string(argument.substr(short_size));
  }
  return std::nullopt;
}

// "unknown option --in-plcae; did you mean --in-place?", where one name is
// that close; the line is the usage error as it always was otherwise.
std::string UnknownOption(const std::string& argument) {
  std::string error = "unknown option " + argument;
  if (std::string suggested = SuggestedOption(argument); !suggested.empty()) {
    error += "; did you mean " + suggested + "?";
  }
  return error;
}

bool IsNamed(const char* name, std::string_view argument) { return name && argument == name; }

std::optional<NamedOption> OptionNamed(std::string_view argument) {
  for (const OptionRow& option : OptionTable()) {
    if (IsNamed(option.long_name, argument) || IsNamed(option.short_name, argument) ||
        IsNamed(option.alias, argument)) {
      return NamedOption{&option, std::nullopt};
    }
    if (std::optional<std::string> value = ValueIn(option, argument)) {
      return NamedOption{&option, std::move(value)};
    }
  }
  return std::nullopt;
}

// Which of a kChoice option's choices the value is, if any.
std::optional<std::size_t> ChoiceOf(const OptionRow& option, const std::string& value) {
  for (std::size_t choice = 0; choice < option.choices.size(); ++choice) {
    if (value == option.choices[choice]) return choice;
  }
  return std::nullopt;
}

// "--line-ends takes crlf, lf, cr or keep".
std::string ChoiceError(const OptionRow& option) {
  std::string error = std::string(option.long_name) + " takes ";
  for (std::size_t choice = 0; choice < option.choices.size(); ++choice) {
    if (choice > 0) error += choice + 1 == option.choices.size() ? " or " : ", ";
    error += option.choices[choice];
  }
  return error;
}

// Reads the arguments in order, each option by the table, into what the
// options say, then checks them against each other and makes the plan; the
// first error ends it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  RunPlan Read();

 private:
  std::string ReadOption(const std::string& argument, std::size_t& index);
  std::string ReadValue(const NamedOption& named, OptionUse& use, std::size_t& index);
  bool PlaceSourceAndTarget();
  std::string OptionNotForDetection() const;
  RunPlan Finish();

  const std::vector<std::string>& arguments_;
  GivenOptions options_;
  std::vector<std::string> files_;
  // Every option given, and its name as given, so that one that cannot
  // apply to the action chosen is refused rather than ignored.
  std::vector<std::pair<const OptionRow*, std::string>> used_;
  std::string error_;
};

RunPlan Reader::Read() {
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    if (options_ended || argument.empty() || argument[0] != '-' || argument == kStandardStreams) {
      if (argument.empty()) return UsageError("an empty FILE names no file");
      files_.push_back(argument);
    } else if (argument == kEndOfOptions) {
      options_ended = true;
    } else if (std::string error = ReadOption(argument, i); !error.empty()) {
      return UsageError(error);
    } else if (options_.immediate) {
      RunPlan plan;
      plan.action = *options_.immediate;
      return plan;
    }
  }
  return Finish();
}

// The option's name as given is what its errors name: "-f", "--from" for
// "--from=cp866", "-j8".
std::string Reader::ReadOption(const std::string& argument, std::size_t& index) {
  const std::optional<NamedOption> named = OptionNamed(argument);
  if (!named) return UnknownOption(argument);
  OptionUse use;
  use.name = std::string_view(argument).substr(0, argument.find('='));
  if (std::string error = ReadValue(*named, use, index); !error.empty()) return error;
  used_.emplace_back(named->option, use.name);
  return named->option->apply(options_, use);
}

// The value given with the name, else the next argument, whatever it is.
std::string Reader::ReadValue(const NamedOption& named, OptionUse& use, std::size_t& index) {
  const OptionRow& option = *named.option;
  if (option.value == ValueKind::kNone) return {};
  if (named.value) {
    use.value = *named.value;
  } else if (index + 1 < arguments_.size()) {
    use.value = arguments_[++index];
  } else if (option.missing_value) {
    return std::string(use.name) + option.missing_value;
  }
  if (option.value != ValueKind::kChoice) return {};
  const std::optional<std::size_t> choice = ChoiceOf(option, use.value);
  if (!choice) return ChoiceError(option);
  use.choice = *choice;
  return {};
}

// With OEM -> ANSI the source is the OEM side; a page named both ways for
// one side must be the same. Only the source's page can be detected.
bool Reader::PlaceSourceAndTarget() {
  const Direction direction = options_.direction.value_or(Direction::kOemToAnsi);
  GivenPage& source = SourceSide(direction, options_.oem_code_page, options_.ansi_code_page);
  GivenPage& target = TargetSide(direction, options_.oem_code_page, options_.ansi_code_page);
  const struct {
    const GivenPage* named;
    GivenPage* side;
  } kSides[] = {{&options_.from, &source}, {&options_.to, &target}};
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
  for (const auto& [option, as_given] : used_) {
    if (option->conversion_only) return as_given;
  }
  return {};
}

RunPlan Reader::Finish() {
  if (options_.in_place && !options_.plan.output_folder.empty()) {
    return UsageError("--in-place and --output-dir exclude each other");
  }
  if (!PlaceSourceAndTarget()) return UsageError(error_);
  if (options_.printing) return PlanFrom(options_, *options_.printing, std::move(files_));
  if (files_.empty()) return UsageError("no FILE given");
  // The one standard input cannot be read twice.
  if (std::count(files_.begin(), files_.end(), kStandardStreams) > 1) {
    return UsageError("- given more than once");
  }
  CommandAction action = CommandAction::kConvert;
  if (options_.detect) {
    if (std::string option = OptionNotForDetection(); !option.empty()) {
      return UsageError(option + " does not apply to --detect, which only reads");
    }
    action = CommandAction::kDetect;
  }
  if (options_.plan.jobs == 0) options_.plan.jobs = DefaultJobs();
  return PlanFrom(options_, action, std::move(files_));
}

}  // namespace

RunPlan ParseCommandLine(const std::vector<std::string>& arguments) {
  return Reader(arguments).Read();
}
