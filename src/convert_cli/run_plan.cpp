#include "convert_cli/run_plan.h"

#include <utility>

#include "convert_cli/command_line.h"
#include "convert_cli/given_options.h"

namespace {

// Without a chosen page or strict mode the conversion is the window's own;
// with one, the text goes through Unicode between the pages in effect.
std::optional<CodePageChoice> ChoiceOf(const GivenOptions& given, const RunPlan& plan) {
  if (!plan.pages.oem && !plan.pages.ansi && !given.strict) return std::nullopt;
  return CodePageChoice{plan.PagesInEffect(), given.strict};
}

ResultPlace PlaceOf(const GivenOptions& given) {
  if (given.in_place) return ResultPlace::kInPlace;
  if (!given.output_folder.empty()) return ResultPlace::kOutputFolder;
  return ResultPlace::kBeside;
}

FileOptions FileOptionsOf(const GivenOptions& given, const RunPlan& plan) {
  const Direction direction = given.direction.value_or(Direction::kOemToAnsi);
  FileOptions options;
  options.direction = direction;
  options.choice = ChoiceOf(given, plan);
  options.detect_source = options.choice && SourcePageOf(options) == kAutoCodePage;
  options.source_byte_order_open = SourceSide(direction, given.oem_code_page.byte_order_open,
                                              given.ansi_code_page.byte_order_open);
  options.target_byte_order_open = TargetSide(direction, given.oem_code_page.byte_order_open,
                                              given.ansi_code_page.byte_order_open);
  options.line_ends = given.line_ends;
  options.place = PlaceOf(given);
  options.prefix = ResultPrefix(direction);
  options.keep_date = given.keep_date;
  options.force = given.force;
  options.follow_symlinks = given.follow_symlinks;
  options.dry_run = given.dry_run;
  return options;
}

// --detect only reads: its walk takes every file it is given as given. A
// conversion's walk reaches named files as found ones, and with results
// beside their sources, passes over files named like results; in place or
// in an output folder, named as their sources, no file is a result by name.
WalkRules WalkRulesOf(const GivenOptions& given, CommandAction action, const FileOptions& file) {
  WalkRules rules;
  rules.recursive = given.recursive;
  rules.follow_symlinks = given.follow_symlinks;
  if (action == CommandAction::kDetect) return rules;
  if (file.place == ResultPlace::kBeside) rules.result_prefix = file.prefix;
  rules.named_as_found = true;
  return rules;
}

}  // namespace

RunPlan PlanFrom(const GivenOptions& given, CommandAction action, std::vector<std::string> files) {
  RunPlan plan;
  plan.action = action;
  plan.files = std::move(files);
  plan.pages = {given.oem_code_page.page, given.ansi_code_page.page};
  plan.file = FileOptionsOf(given, plan);
  plan.walk = WalkRulesOf(given, action, plan.file);
  plan.keep_going = given.keep_going;
  plan.jobs = given.jobs;
  plan.output_folder = given.output_folder;
  return plan;
}

platform::CodePagePair RunPlan::PagesInEffect() const {
  const platform::CodePagePair system = platform::SystemCodePages();
  return {pages.oem.value_or(system.oem), pages.ansi.value_or(system.ansi)};
}
