/*
 * Carries out a whole run on the console: it names the files the walk passed over, then either
 * prints what each file would become or converts them, sums up and settles the exit code. One
 * ConsoleControls serves the conversion, whichever way it treats failures; it holds the status
 * line and the file taken up last, which ReportFailure reads after an exception. Both ways of
 * running return a Tally, from which the summary and the exit code are drawn. A dry run's answers
 * go to `out`, while errors and notes go to `err`.
 */
#include "convert_cli/console_run.h"

#include <exception>
#include <filesystem>
#include <map>

#include "conversion/batch_run.h"
#include "conversion/direction.h"
#include "conversion/error_text.h"
#include "conversion/file_sample.h"
#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "convert_cli/console_controls.h"
#include "convert_cli/convert_command.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/error_meaning.h"
#include "convert_cli/printable_name.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"

namespace {

// The three counts add up to the files of the walk; skipped files are counted apart, from the
// walk's own list.
struct Tally {
  int converted = 0;
  int failed = 0;
  int not_started = 0;
};

// The file named is the one the failure is about: the result, when
// creating or writing the result failed.
void ReportFailure(ConsoleControls& controls, std::ostream& err) {
  // Ended first, or the error would run on from a status line left open.
  controls.EndStatusLine();
  std::string file = controls.CurrentFile(), message;
  try {
    // Rethrows the exception being handled to sort it by type, so this function may be called only
    // from within a catch block; anywhere else a bare throw ends the program.
    throw;
  } catch (const EInOutError& failure) {
    if (!failure.File().empty()) file = failure.File();
    message = MessageWithMeaning(failure.ErrorCode());
  } catch (const std::exception& failure) {
    message = failure.what();
  }
  err << kProgramName << ": " << PrintableName(file) << ": " << ErrorBoxText(message) << std::endl;
}

// The window's run, which stops at the first failure.
Tally RunUntilFailure(ConsoleControls& controls, std::ostream& err) {
  Tally tally;
  try {
    RunBatchConversion(controls, kCommandLineBufferSize);
    controls.EndStatusLine();
    tally.converted = controls.FileCount();
  } catch (const std::exception&) {
    ReportFailure(controls, err);
    tally.failed = 1;
    // FilesStarted includes the file that failed: when the third of five fails it is 3, so 2 were
    // converted and 5 - 3 = 2 not started.
    tally.converted = controls.FilesStarted() - 1;
    tally.not_started = controls.FileCount() - controls.FilesStarted();
  }
  return tally;
}

// The same run going on past each failure; "Work complete" only when
// nothing failed.
Tally RunPastFailures(ConsoleControls& controls, Direction direction, std::ostream& err) {
  Tally tally;
  const int count = controls.FileCount();
  for (int i = 0; i < count; ++i) {
    controls.SetStatus(ConvertingStatus(i + 1, count));
    try {
      ConvertFileOfRun(controls, i, ResultPrefix(direction), direction, kCommandLineBufferSize);
      ++tally.converted;
    } catch (const std::exception&) {
      // A failure costs only its own file: the loop goes on to the next, so not_started stays 0 in
      // this kind of run.
      ReportFailure(controls, err);
      ++tally.failed;
    }
  }
  if (tally.failed == 0) controls.SetStatus(kWorkCompleteStatus);
  controls.EndStatusLine();
  return tally;
}

void ReportSkipped(const FileWalk& walk, std::ostream& err) {
  for (const SkippedFile& skipped : walk.skipped) {
    err << kProgramName << ": " << PrintableName(skipped.path) << ": skipped: " << skipped.reason
        << '\n';
  }
}

// "3 converted, 2 skipped (1 binary, 1 symbolic link), 1 failed"
void ReportSummary(const Tally& tally, const FileWalk& walk, std::ostream& err) {
  err << kProgramName << ": " << tally.converted << " converted";
  if (!walk.skipped.empty()) {
    // The map groups equal reasons and sorts them, so their order in the summary does not depend
    // on the order of the walk.
    std::map<std::string, int> reasons;
    for (const SkippedFile& skipped : walk.skipped) ++reasons[skipped.reason];
    err << ", " << walk.skipped.size() << " skipped (";
    const char* separator = "";
    for (const auto& [reason, count] : reasons) {
      err << separator << count << ' ' << reason;
      separator = ", ";
    }
    err << ')';
  }
  if (tally.failed != 0) err << ", " << tally.failed << " failed";
  if (tally.not_started != 0) err << ", " << tally.not_started << " not started";
  err << '\n';
}

std::string WouldBecome(const std::string& file, const CommandLine& command, const FileWalk& walk) {
  if (file == kStandardStreams) return "standard output";
  if (command.in_place) return PrintableName(file) + " (in place)";
  if (!command.output_folder.empty()) {
    // The distance from the start of walk.files is the index, 2 for the third file, so `file` must
    // refer to an element of that vector and not to a copy. walk.below is read at the same index.
    const std::size_t index = static_cast<std::size_t>(&file - walk.files.data());
    return PrintableName(
        (std::filesystem::path(command.output_folder) / walk.below.at(index)).string());
  }
  return PrintableName(ResultPath(file, ResultPrefix(command.direction)));
}

// The page that counts is the one read from: the OEM page when converting OEM to ANSI, otherwise
// the ANSI page, the same choice ConsoleControls::ChosenCodePages makes.
bool DetectsSource(const CommandLine& command) {
  const auto& source =
      command.direction == Direction::kOemToAnsi ? command.oem_code_page : command.ansi_code_page;
  return source == kAutoCodePage;
}

// With auto, the page each file would be read as; a file that cannot be
// read is said so, as a conversion would.
std::string WouldBeReadAs(const std::string& file, std::ostream& err, bool& failed) {
  try {
    const std::string sample = ReadFileSample(file, file == kStandardStreams, kDetectionSampleSize);
    return " (read as " + DetectionReport(DetectText(sample, platform::SystemCodePages())) + ")";
  } catch (const EInOutError& failure) {
    err << kProgramName << ": " << PrintableName(file) << ": "
        << ErrorBoxText(MessageWithMeaning(failure.ErrorCode())) << '\n';
    // Set here and never cleared, so one unreadable file decides the exit code even when later
    // files can be read.
    failed = true;
    return {};
  }
}

// What each file would become; nothing is written.
int DryRun(const FileWalk& walk, const CommandLine& command, std::ostream& out, std::ostream& err) {
  bool failed = false;
  for (const std::string& file : walk.files) {
    out << PrintableName(file) << " -> " << WouldBecome(file, command, walk);
    // The row is already begun on `out` when a read fails; the empty text returned lets it end as
    // usual, and the files after it are still listed.
    if (DetectsSource(command)) out << WouldBeReadAs(file, err, failed);
    out << '\n';
  }
  return failed ? kExitConversionFailed : kExitSuccess;
}

}  // namespace

int RunConsoleConversion(const CommandLine& command, const FileWalk& walk,
                         const CodePageChoice* choice, std::ostream& out, std::ostream& err,
                         bool err_is_terminal) {
  ReportSkipped(walk, err);
  if (command.dry_run) return DryRun(walk, command, out, err);
  // The controls keep a reference to walk.files, so the walk must outlive them.
  ConsoleControls controls(walk.files, static_cast<int>(command.direction), err, err_is_terminal,
                           choice);
  controls.PlaceResults(command.in_place, command.keep_date);
  if (!command.output_folder.empty()) controls.PlaceResultsIn(command.output_folder, walk.below);
  const Tally tally = command.keep_going ? RunPastFailures(controls, command.direction, err)
                                         : RunUntilFailure(controls, err);
  // Skipped files count too: one converted and one skipped give a summary, a single file gives
  // none.
  if (walk.files.size() + walk.skipped.size() > 1) ReportSummary(tally, walk, err);
  // Skipped files do not fail the run, and files not started need no test, as they occur only
  // beside a failure.
  return tally.failed == 0 ? kExitSuccess : kExitConversionFailed;
}
