#include "convert_cli/convert_command.h"

#include <iomanip>
#include <sstream>

#include "conversion/error_text.h"
#include "convert_cli/command_line.h"
#include "convert_cli/convert_run.h"
#include "convert_cli/detection_run.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/printer.h"
#include "convert_cli/usage_text.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"
#include "platform/file.h"

namespace {

// Each page with the name Windows gives it and the names --from takes.
void ListCodePages(Printer& printer) {
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    std::ostringstream line;
    line << std::left << std::setw(7) << page.number << std::setw(30) << page.name << page.aliases;
    printer.Line(line.str());
  }
}

std::string PageText(unsigned page) {
  return page == kAutoCodePage ? "auto" : std::to_string(page);
}

int RunCommand(const RunPlan& plan, Printer& printer) {
  switch (plan.action) {
    case CommandAction::kHelp:
      printer.Text(UsageText());
      return kExitSuccess;
    case CommandAction::kVersion:
      printer.Line(std::string(kProgramName) + " " TRELVANE_VERSION_TEXT);
      return kExitSuccess;
    case CommandAction::kCodePages: {
      platform::CodePagePair pages = plan.PagesInEffect();
      printer.Line("OEM " + PageText(pages.oem) + ", ANSI " + PageText(pages.ansi));
      return kExitSuccess;
    }
    case CommandAction::kListCodePages:
      ListCodePages(printer);
      return kExitSuccess;
    case CommandAction::kUsageError:
      printer.UsageError(plan.error);
      return kExitUsageError;
    case CommandAction::kDetect:
      return DetectFiles(plan, printer);
    case CommandAction::kConvert:
      break;
  }
  return RunConversion(plan, printer);
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, bool err_is_terminal) {
  Printer printer(out, err, err_is_terminal);
  return RunConvertCommand(arguments, printer);
}

int RunConvertCommand(const std::vector<std::string>& arguments, Printer& printer) {
  return RunCommand(ParseCommandLine(arguments), printer);
}

int ExitCodeAfterOutput(platform::OsError closing, int exit_code, Printer& printer) {
  if (closing == platform::kSuccess) return exit_code;
  printer.FileMessage("standard output", ErrorBoxText(MessageWithMeaning(closing)));
  return exit_code == kExitSuccess ? kExitConversionFailed : exit_code;
}
