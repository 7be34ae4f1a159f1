/*
 * Defines the options as rows of constant data, each with a plain function that applies one use of
 * it to GivenOptions. Flags, directions, pages and actions get that function from small templates,
 * instantiated on a member pointer or an enumerator; values that need reading of their own go to
 * the Choose functions of option_values.h. Either way an empty string means the use was accepted,
 * and any other text is the usage error. The help's names are built from the same rows.
 */
#include "convert_cli/option_table.h"

#include <type_traits>

#include "convert_cli/command_line.h"
#include "convert_cli/option_values.h"

namespace {

// A flag sets its field of the plan, or of what the options say where the
// plan is made of it with others: the part of them its struct is.
template <class Part>
Part& PartOf(GivenOptions& given) {
  // Only the branch for the given Part is compiled in, so each instantiation returns one
  // reference. A struct not listed here would reach the end without a return: add its line before
  // a row names one of its fields.
  if constexpr (std::is_same_v<Part, GivenOptions>) return given;
  if constexpr (std::is_same_v<Part, RunPlan>) return given.plan;
  if constexpr (std::is_same_v<Part, FileOptions>) return given.plan.file;
  if constexpr (std::is_same_v<Part, EngineSettings>) return given.plan.file.engine;
  if constexpr (std::is_same_v<Part, WalkRules>) return given.plan.walk;
}

// Part is deduced from the member pointer: &WalkRules::recursive makes it WalkRules, and the
// result is given.plan.walk.recursive.
template <class Part>
bool& Field(GivenOptions& given, bool Part::*flag) {
  return PartOf<Part>(given).*flag;
}

// The member pointer is a template argument, so each flag gets a function without captured state,
// as ApplyOption requires. A flag is only ever turned on here, so repeating it changes nothing.
template <auto kFlag>
std::string Set(GivenOptions& given, const OptionUse&) {
  Field(given, kFlag) = true;
  return {};
}

template <Direction kDirection>
std::string SetDirection(GivenOptions& given, const OptionUse&) {
  return ChooseDirection(given, kDirection);
}

// Passes the name as typed, so that a clash reads "-f given twice" for a user who wrote -f.
template <GivenPage GivenOptions::*kPage>
std::string SetPage(GivenOptions& given, const OptionUse& use) {
  return ChoosePage(given.*kPage, use.name, use.value);
}

template <CommandAction kAction>
std::string AnswerAtOnce(GivenOptions& given, const OptionUse&) {
  given.immediate = kAction;
  return {};
}

// Nothing is printed yet; a later use overwrites an earlier one, so the last action applied
// stands.
template <CommandAction kAction>
std::string Print(GivenOptions& given, const OptionUse&) {
  given.printing = kAction;
  return {};
}

// Starts with a space because it follows the option's name: "--from needs a code page".
constexpr const char* kNeedsAPage = " needs a code page";

// Fields left out keep OptionRow's defaults. A row without `help` shares the help row above it, so
// --ansi-to-oem must stay right after --oem-to-ansi, and --help right after --version. Designated
// initializers must follow the order in which OptionRow declares its fields.
constexpr OptionRow kOptions[] = {
    {.long_name = "--oem-to-ansi",
     .conversion_only = true,
     .help = "the direction (OEM to ANSI by default)",
     .apply = SetDirection<Direction::kOemToAnsi>},
    {.long_name = "--ansi-to-oem",
     .conversion_only = true,
     .apply = SetDirection<Direction::kAnsiToOem>},
    {.long_name = "--from",
     .short_name = "-f",
     .value = ValueKind::kPage,
     .value_name = "PAGE",
     .missing_value = kNeedsAPage,
     .conversion_only = true,
     .help = "the source's page, or auto to detect it",
     .apply = SetPage<&GivenOptions::from>},
    {.long_name = "--to",
     .short_name = "-t",
     .value = ValueKind::kPage,
     .value_name = "PAGE",
     .missing_value = kNeedsAPage,
     .conversion_only = true,
     .help = "the result's page",
     .apply = SetPage<&GivenOptions::to>},
    {.long_name = "--oem-code-page",
     .value = ValueKind::kPage,
     .value_name = "PAGE",
     .missing_value = kNeedsAPage,
     .help = "PAGE as the OEM page",
     .apply = SetPage<&GivenOptions::oem_code_page>},
    {.long_name = "--ansi-code-page",
     .value = ValueKind::kPage,
     .value_name = "PAGE",
     .missing_value = kNeedsAPage,
     .help = "PAGE as the ANSI page",
     .apply = SetPage<&GivenOptions::ansi_code_page>},
    {.long_name = "--strict",
     .conversion_only = true,
     .help = "stop at any character the result would lose",
     .apply = Set<&GivenOptions::strict>},
    {.long_name = "--line-ends",
     .value = ValueKind::kChoice,
     .choices = kLineEndNames,
     .conversion_only = true,
     .help = "end the result's lines so (crlf by default)",
     .apply = ChooseLineEnds},
    {.long_name = "--recursive",
     .short_name = "-r",
     .help = "convert the files in folders, and below",
     .apply = Set<&WalkRules::recursive>},
    {.long_name = "--in-place",
     .conversion_only = true,
     .help = "replace each file by its result",
     .apply = Set<&GivenOptions::in_place>},
    {.long_name = "--output-dir",
     .value = ValueKind::kFolder,
     .value_name = "DIR",
     .conversion_only = true,
     .help = "write the results into DIR instead",
     .apply = ChooseOutputFolder},
    {.long_name = "--follow-symlinks",
     .help = "convert the files links lead to",
     .apply = Set<&FileOptions::follow_symlinks>},
    {.long_name = "--keep-date",
     .conversion_only = true,
     .help = "give results their sources' dates",
     .apply = Set<&FileOptions::keep_date>},
    {.long_name = "--force",
     .conversion_only = true,
     .help = "convert what a guard would pass over",
     .apply = Set<&FileOptions::force>},
    {.long_name = "--keep-going",
     .conversion_only = true,
     .help = "go on past a file that fails",
     .apply = Set<&RunPlan::keep_going>},
    {.long_name = "--jobs",
     .short_name = "-j",
     .value = ValueKind::kNumber,
     .value_name = "N",
     .attached_value = true,
     .conversion_only = true,
     .help = "convert N files at once (one a core by default)",
     .apply = ChooseJobs},
    {.long_name = "--dry-run",
     .conversion_only = true,
     .help = "say what would be done; write nothing",
     .apply = Set<&FileOptions::dry_run>},
    {.long_name = "--detect",
     .help = "print the page each FILE is written in",
     .apply = Set<&GivenOptions::detect>},
    {.long_name = "--code-pages",
     .help = "print the pages in effect",
     .apply = Print<CommandAction::kCodePages>},
    {.long_name = "--list-code-pages",
     .help = "print the pages PAGE may be",
     .apply = Print<CommandAction::kListCodePages>},
    {.long_name = "--version", .help = "", .apply = AnswerAtOnce<CommandAction::kVersion>},
    {.long_name = "--help", .alias = "-h", .apply = AnswerAtOnce<CommandAction::kHelp>},
};

// A kChoice row has no value_name, so its text is joined from the choices: "crlf|lf|cr|keep".
// Other kinds must have a value_name, as a std::string cannot be made from a null pointer;
// OptionNames therefore skips kNone.
std::string ValueShown(const OptionRow& option) {
  if (option.value != ValueKind::kChoice) return option.value_name;
  std::string shown;
  for (const char* choice : option.choices) {
    if (!shown.empty()) shown += '|';
    shown += choice;
  }
  return shown;
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptions; }

// For --from this gives "-f, " first, then "--from", then " PAGE". The alias is not read, which
// keeps -h out of the result.
std::string OptionNames(const OptionRow& option) {
  std::string names = option.short_name ? std::string(option.short_name) + ", " : "";
  names += option.long_name;
  if (option.value != ValueKind::kNone) names.append(" ").append(ValueShown(option));
  return names;
}
