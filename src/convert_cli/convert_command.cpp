#include "convert_cli/convert_command.h"

#include <exception>

#include "conversion/batch_run.h"
#include "conversion/error_text.h"
#include "convert_cli/command_line.h"
#include "convert_cli/console_controls.h"
#include "platform/code_page.h"

namespace {

constexpr const char* kProgramName = "trelvane-convert";

int Convert(const CommandLine& command, std::ostream& err, bool err_is_terminal) {
  ConsoleControls controls(command.files, static_cast<int>(command.direction), err,
                           err_is_terminal);
  try {
    RunBatchConversion(controls, kCommandLineBufferSize);
    controls.EndStatusLine();
    return kExitSuccess;
  } catch (const std::exception& failure) {
    controls.EndStatusLine();
    err << kProgramName << ": " << controls.CurrentFile() << ": " << ErrorBoxText(failure.what())
        << std::endl;
    return kExitConversionFailed;
  }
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
      out << kProgramName << " 1.00\n";
      return kExitSuccess;
    case CommandAction::kCodePages: {
      platform::CodePagePair pages = platform::SystemCodePages();
      out << "OEM " << pages.oem << ", ANSI " << pages.ansi << '\n';
      return kExitSuccess;
    }
    case CommandAction::kUsageError:
      err << kProgramName << ": " << command.error << '\n' << kUsageText;
      return kExitUsageError;
    case CommandAction::kConvert:
      break;
  }
  return Convert(command, err, err_is_terminal);
}
