#include "convert_cli/convert_command.h"

#include <iomanip>
#include <sstream>

#include "conversion/error_text.h"
#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "convert_cli/convert_run.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/printer.h"
#include "convert_cli/source_sample.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/code_page_recoder.h"
#include "platform/file.h"

namespace {

// The system's pair with the command line's choices in place.
platform::CodePagePair PagesInEffect(const CommandLine& command) {
  platform::CodePagePair pages = platform::SystemCodePages();
  return {command.oem_code_page.value_or(pages.oem), command.ansi_code_page.value_or(pages.ansi)};
}

// The first bytes of `file`, or of standard input for "-".
std::string SampleOf(const std::string& file) {
  platform::FileHandle handle = platform::kNoFile;
  if (file == kStandardStreams) {
    CheckIo(platform::OpenStandardInput(&handle), file);
    return ReadSample(handle, file, kSampleSize);
  }
  CheckIo(platform::OpenFileForReading(file.c_str(), &handle), file);
  try {
    std::string sample = ReadSample(handle, file, kSampleSize);
    CheckIo(platform::CloseFile(handle), file);
    return sample;
  } catch (...) {
    platform::CloseFile(handle);
    throw;
  }
}

// Every FILE is looked at, whatever fails: a report, not a conversion.
int DetectFiles(const CommandLine& command, Printer& printer) {
  int exit_code = kExitSuccess;
  for (const std::string& file : command.files) {
    try {
      const std::string sample = SampleOf(file);
      printer.Line(file + ": " + DetectionReport(DetectText(sample, PagesInEffect(command))));
    } catch (const EInOutError& failure) {
      printer.FileMessage(file, ErrorBoxText(MessageWithMeaning(failure.ErrorCode())));
      exit_code = kExitConversionFailed;
    }
  }
  return exit_code;
}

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

int RunCommand(const CommandLine& command, Printer& printer) {
  switch (command.action) {
    case CommandAction::kHelp:
      printer.Text(kUsageText);
      return kExitSuccess;
    case CommandAction::kVersion:
      printer.Line(std::string(kProgramName) + " " TRELVANE_VERSION_TEXT);
      return kExitSuccess;
    case CommandAction::kCodePages: {
      platform::CodePagePair pages = PagesInEffect(command);
      printer.Line("OEM " + PageText(pages.oem) + ", ANSI " + PageText(pages.ansi));
      return kExitSuccess;
    }
    case CommandAction::kListCodePages:
      ListCodePages(printer);
      return kExitSuccess;
    case CommandAction::kUsageError:
      printer.UsageError(command.error);
      return kExitUsageError;
    case CommandAction::kDetect:
      return DetectFiles(command, printer);
    case CommandAction::kConvert:
      break;
  }
  return RunConversion(command, printer);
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
