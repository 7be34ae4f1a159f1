#include "convert_cli/convert_command.h"

#include <iomanip>

#include "convert_cli/command_line.h"
#include "convert_cli/convert_run.h"
#include "convert_cli/detection_run.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"

namespace {

// The system's pair with the command line's choices in place.
platform::CodePagePair PagesInEffect(const CommandLine& command) {
  platform::CodePagePair pages = platform::SystemCodePages();
  return {command.oem_code_page.value_or(pages.oem), command.ansi_code_page.value_or(pages.ansi)};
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
      err << kProgramName << ": " << command.error << '\n' << kTryHelpText << '\n';
      return kExitUsageError;
    case CommandAction::kDetect:
      return DetectFiles(command, out, err);
    case CommandAction::kConvert:
      break;
  }
  return RunConversion(command, out, err, err_is_terminal);
}
