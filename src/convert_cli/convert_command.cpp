/*
 * Turns the arguments into a RunPlan, carries out the one action it names and returns the exit
 * code. Answers and errors go through a Report, here a TextReport writing to a Printer, so the
 * actions themselves never touch a stream. Once standard output is closed, ExitCodeAfterOutput
 * corrects the code if output was lost.
 */
#include "convert_cli/convert_command.h"

#include "convert_cli/command_line.h"
#include "convert_cli/convert_run.h"
#include "convert_cli/detection_run.h"
#include "convert_cli/file_failure.h"
#include "convert_cli/text_report.h"
#include "convert_cli/usage_text.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"
#include "platform/file.h"

namespace {

int RunCommand(const RunPlan& plan, Report& report) {
  switch (plan.action) {
    case CommandAction::kHelp:
      report.Help(UsageText());
      return kExitSuccess;
    case CommandAction::kVersion:
      report.Version(TRELVANE_VERSION_TEXT);
      return kExitSuccess;
    case CommandAction::kCodePages:
      report.CodePages(plan.PagesInEffect());
      return kExitSuccess;
    case CommandAction::kListCodePages:
      report.CodePageList(platform::RecodableCodePages());
      return kExitSuccess;
    case CommandAction::kUsageError:
      report.UsageError(plan.error);
      return kExitUsageError;
    case CommandAction::kDetect:
      return DetectFiles(plan, report);
    case CommandAction::kConvert:
      break;
  }
  // Reached by breaking out of the switch, so an action added without a case of its own would
  // start a conversion.
  return RunConversion(plan, report);
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal) {
  // This printer lasts for this call only; a caller that needs it afterwards, as for
  // ExitCodeAfterOutput, uses the other overload.
  Printer printer(out, err, err_is_terminal);
  return RunConvertCommand(arguments, printer);
}

// The report is chosen here, where the command line is known.
int RunConvertCommand(const std::vector<std::string>& arguments, Printer& printer) {
  TextReport report(printer);
  return RunCommand(ParseCommandLine(arguments), report);
}

// Told after the run's report is done with: whatever that report, the lost
// output is a failure on standard error.
int ExitCodeAfterOutput(platform::OsError closing, int exit_code, Printer& printer) {
  if (closing == platform::kSuccess) return exit_code;
  TextReport(printer).Failed(IoFailure("standard output", closing));
  // Only a success is turned into a failure: 0 becomes 1, while a usage error stays 2.
  return exit_code == kExitSuccess ? kExitConversionFailed : exit_code;
}
