#include "convert_cli/convert_command.h"

#include <exception>
#include <iomanip>
#include <optional>

#include "conversion/batch_run.h"
#include "conversion/direction.h"
#include "conversion/error_text.h"
#include "conversion/file_sample.h"
#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "convert_cli/console_controls.h"
#include "convert_cli/console_run.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/file_walk.h"
#include "convert_cli/printable_name.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"

namespace {

// The system's pair with the command line's choices in place.
platform::CodePagePair PagesInEffect(const CommandLine& command) {
  platform::CodePagePair pages = platform::SystemCodePages();
  return {command.oem_code_page.value_or(pages.oem), command.ansi_code_page.value_or(pages.ansi)};
}

// Without a chosen page or strict mode the conversion is the window's own;
// with one, the text goes through Unicode between the pages in effect.
std::optional<CodePageChoice> ChoiceOf(const CommandLine& command) {
  if (!command.oem_code_page && !command.ansi_code_page && !command.strict) return std::nullopt;
  return CodePageChoice{PagesInEffect(command), command.strict};
}

// A system page left in place may be one that cannot be recoded, such as a
// double-byte page; the user can then name one instead.
std::string UnrecodablePageError(const CodePageChoice& choice) {
  for (auto [page, option] : {std::pair{choice.pages.oem, "--oem-code-page"},
                              std::pair{choice.pages.ansi, "--ansi-code-page"}}) {
    if (page != kAutoCodePage && !platform::IsRecodableCodePage(page)) {
      return "the system's code page " + std::to_string(page) +
             " cannot be recoded; choose another with " + option;
    }
  }
  return {};
}

int UsageError(const std::string& error, std::ostream& err) {
  err << kProgramName << ": " << error << '\n' << kUsageText;
  return kExitUsageError;
}

int ConvertWithChoice(const CommandLine& command, std::ostream& out, std::ostream& err,
                      bool err_is_terminal) {
  const std::optional<CodePageChoice> choice = ChoiceOf(command);
  if (choice) {
    std::string error = UnrecodablePageError(*choice);
    if (!error.empty()) return UsageError(error, err);
  }
  WalkRules rules;
  rules.recursive = command.recursive;
  rules.force = command.force;
  // In place, no file is a result of another, and a link would be replaced
  // by a file rather than the file it leads to be converted.
  rules.result_prefix = command.in_place ? "" : ResultPrefix(command.direction);
  rules.follow_symlinks = command.follow_symlinks;
  rules.skip_links_at_top = command.in_place;
  rules.output_folder = command.output_folder;
  // Named as their sources, results in an output folder are no results by name.
  if (!command.output_folder.empty()) rules.result_prefix = "";
  const FileWalk walk = WalkArguments(command.files, rules);
  if (!walk.usage_error.empty()) return UsageError(walk.usage_error, err);
  return RunConsoleConversion(command, walk, choice ? &*choice : nullptr, out, err,
                              err_is_terminal);
}

// Every FILE is looked at, whatever fails: a report, not a conversion.
int DetectFiles(const CommandLine& command, std::ostream& out, std::ostream& err) {
  int exit_code = kExitSuccess;
  for (const std::string& file : command.files) {
    try {
      const std::string sample =
          ReadFileSample(file, file == kStandardStreams, kDetectionSampleSize);
      out << PrintableName(file) << ": "
          << DetectionReport(DetectText(sample, PagesInEffect(command))) << '\n';
    } catch (const EInOutError& failure) {
      err << kProgramName << ": " << PrintableName(file) << ": "
          << ErrorBoxText(MessageWithMeaning(failure.ErrorCode())) << '\n';
      exit_code = kExitConversionFailed;
    }
  }
  return exit_code;
}

// Each page with the name Windows gives it and the names --from takes.
void ListCodePages(std::ostream& out) {
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    out << std::left << std::setw(7) << page.number << std::setw(30) << page.name << page.aliases
        << '\n';
  }
}

std::string PageText(unsigned page) {
  return page == kAutoCodePage ? "auto" : std::to_string(page);
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal) {
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case CommandAction::kHelp:
      out << kUsageText;
      return kExitSuccess;
    case CommandAction::kVersion:
      out << kProgramName << " " TRELVANE_VERSION_TEXT "\n";
      return kExitSuccess;
    case CommandAction::kCodePages: {
      platform::CodePagePair pages = PagesInEffect(command);
      out << "OEM " << PageText(pages.oem) << ", ANSI " << PageText(pages.ansi) << '\n';
      return kExitSuccess;
    }
    case CommandAction::kListCodePages:
      ListCodePages(out);
      return kExitSuccess;
    case CommandAction::kUsageError:
      return UsageError(command.error, err);
    case CommandAction::kDetect:
      return DetectFiles(command, out, err);
    case CommandAction::kConvert:
      break;
  }
  return ConvertWithChoice(command, out, err, err_is_terminal);
}
