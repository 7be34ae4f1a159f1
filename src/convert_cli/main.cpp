/*
 * Sets up the process's streams and arguments, runs one command, and settles the exit code only
 * once standard output has been closed.
 */
#include <ostream>
#include <string>
#include <vector>

#include "convert_cli/convert_command.h"
#include "convert_cli/printer.h"
#include "convert_cli/standard_stream_buffer.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/replacement.h"

int main(int argc, char** argv) {
  platform::StandInForClosedStandardStreams();
  const std::vector<std::string> arguments =
      platform::ProgramArguments(argc, argv, platform::Wildcards::kExpanded);
  platform::DeleteUnfinishedFilesOnInterrupt();
  StandardStreamBuffer out_buffer(platform::WriteStandardOutput, platform::CloseStandardOutput);
  StandardStreamBuffer err_buffer(platform::WriteStandardError);
  std::ostream out(&out_buffer), err(&err_buffer);
  Printer printer(out, err, platform::StandardErrorIsTerminal());
  int exit_code = RunConvertCommand(arguments, printer);
  // Buffered output can still fail while it is written out, so the command's code is not final
  // until Close has reported.
  exit_code = ExitCodeAfterOutput(out_buffer.Close(), exit_code, printer);
  err.flush();
  return exit_code;
}
