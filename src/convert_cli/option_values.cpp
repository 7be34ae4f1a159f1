/*
 * Reads option values and checks them as they arrive, storing a value only once it has passed.
 * Directions and pages are also compared with what an earlier use left, while line ends, folder
 * and jobs simply take the latest valid value.
 */
#include "convert_cli/option_values.h"

#include <iterator>

#include "convert_cli/command_line.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

// Indexed by OptionUse::choice, so the order must match kLineEndNames; the assertion below
// compares only the lengths.
constexpr LineEnds kLineEndModes[] = {LineEnds::kCrLf, LineEnds::kLf, LineEnds::kCr,
                                      LineEnds::kKeep};
static_assert(std::size(kLineEndModes) == std::size(kLineEndNames));

std::optional<unsigned> PageNamed(const std::string& text) {
  if (text == "auto") return kAutoCodePage;
  return platform::RecodableCodePageNamed(text);
}

}  // namespace

std::string ChooseDirection(GivenOptions& given, Direction direction) {
  if (given.direction && *given.direction != direction) return "choose one direction";
  given.direction = direction;
  return {};
}

std::string ChoosePage(GivenPage& given, std::string_view option, const std::string& value) {
  const std::optional<unsigned> number = PageNamed(value);
  if (!number) {
    return std::string(option) + ": code page " + value +
           " is not one this program can use; --list-code-pages shows those it can";
  }
  // Numbers are compared, not spellings, so two names of one page agree. On a clash the first page
  // stays.
  if (given.page && *given.page != *number) return std::string(option) + " given twice";
  given.page = number;
  given.byte_order_open = platform::LeavesByteOrderOpen(value);
  return {};
}

std::string ChooseLineEnds(GivenOptions& given, const OptionUse& use) {
  given.plan.file.line_ends = kLineEndModes[use.choice];
  return {};
}

std::string ChooseOutputFolder(GivenOptions& given, const OptionUse& use) {
  if (use.value.empty()) return "--output-dir needs a folder";
  given.plan.output_folder = use.value;
  return {};
}

std::string ChooseJobs(GivenOptions& given, const OptionUse& use) {
  const std::string& value = use.value;
  // Two digits at most keep std::stoi from overflowing: "08" gives 8, while "100", "-1" and an
  // empty value become 0 and are refused below.
  const bool digits = !value.empty() && value.size() <= 2 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  const int jobs = digits ? std::stoi(value) : 0;
  if (jobs < 1 || jobs > kMostJobs) {
    return "--jobs takes a number from 1 to " + std::to_string(kMostJobs);
  }
  given.plan.jobs = jobs;
  return {};
}
