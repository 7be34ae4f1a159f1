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

ResultPlace PlaceOf(const GivenOptions& given, const RunPlan& plan) {
  if (given.in_place) return ResultPlace::kInPlace;
  if (!plan.output_folder.empty()) return ResultPlace::kOutputFolder;
  return ResultPlace::kBeside;
}

// What the direction and the pages make of every file's options.
void PlaceOptions(const GivenOptions& given, RunPlan& plan) {
  FileOptions& options = plan.file;
  const Direction direction = given.direction.value_or(Direction::kOemToAnsi);
  options.direction = direction;
  options.choice = ChoiceOf(given, plan);
  options.detect_source = options.choice && SourcePageOf(options) == kAutoCodePage;
  options.source_byte_order_open = SourceSide(direction, given.oem_code_page.byte_order_open,
                                              given.ansi_code_page.byte_order_open);
  options.target_byte_order_open = TargetSide(direction, given.oem_code_page.byte_order_open,
                                              given.ansi_code_page.byte_order_open);
  options.place = PlaceOf(given, plan);
  options.prefix = ResultPrefix(direction);
}

// --detect only reads: its walk takes every file it is given as given. A
// conversion's walk reaches named files as found ones, and with results
// beside their sources, passes over files named like results; in place or
// in an output folder, named as their sources, no file is a result by name.
void PlaceWalkRules(CommandAction action, RunPlan& plan) {
  WalkRules& rules = plan.walk;
  rules.follow_symlinks = plan.file.follow_symlinks;
  if (action == CommandAction::kDetect) return;
  if (plan.file.place == ResultPlace::kBeside) rules.result_prefix = plan.file.prefix;
  rules.named_as_found = true;
}

}  // namespace

RunPlan PlanFrom(GivenOptions given, CommandAction action, std::vector<std::string> files) {
  RunPlan& plan = given.plan;
  plan.action = action;
  plan.files = std::move(files);
  plan.pages = {given.oem_code_page.page, given.ansi_code_page.page};
  PlaceOptions(given, plan);
  PlaceWalkRules(action, plan);
  return std::move(plan);
}

platform::CodePagePair RunPlan::PagesInEffect() const {
  const platform::CodePagePair system = platform::SystemCodePages();
  return {pages.oem.value_or(system.oem), pages.ansi.value_or(system.ansi)};
}
