#include "convert_cli/convert_run.h"

#include <exception>
#include <optional>

#include "conversion/in_out_error.h"
#include "convert_cli/file_conversion.h"
#include "convert_cli/file_options.h"
#include "convert_cli/output_tree.h"
#include "convert_cli/run_report.h"
#include "convert_cli/tree_walk.h"
#include "platform/code_page_recoder.h"
#include "platform/folder.h"

namespace {

int UsageError(const std::string& error, std::ostream& err) {
  err << kProgramName << ": " << error << '\n' << kTryHelpText << '\n';
  return kExitUsageError;
}

// A system page left in place may be one that cannot be recoded; the user
// can then name one instead.
std::string UnrecodablePageError(const FileOptions& options) {
  if (!options.choice) return {};
  const CodePageChoice& choice = *options.choice;
  for (auto [page, option] : {std::pair{choice.pages.oem, "--oem-code-page"},
                              std::pair{choice.pages.ansi, "--ansi-code-page"}}) {
    if (page != kAutoCodePage && !platform::IsRecodableCodePage(page)) {
      return "the system's code page " + std::to_string(page) +
             " cannot be recoded; choose another with " + option;
    }
  }
  return {};
}

WalkRules RulesFor(const CommandLine& command, const OutputTree& output) {
  WalkRules rules;
  rules.recursive = command.recursive;
  // In place, no file is a result of another; named as their sources,
  // results in an output folder are no results by name either.
  if (!command.in_place && command.output_folder.empty()) {
    rules.result_prefix = ResultPrefix(command.direction);
  }
  rules.follow_symlinks = command.follow_symlinks;
  // In place, a link would be replaced by a file rather than the file it
  // leads to be converted.
  rules.skip_links_at_top = command.in_place;
  if (!command.output_folder.empty()) rules.output_folder = output.Identity();
  return rules;
}

// The files of a run are known ahead only where no folder is walked; a link
// passed over in place is none of them.
std::optional<int> KnownFileCount(const CommandLine& command) {
  if (command.recursive) return std::nullopt;
  int count = 0;
  for (const std::string& file : command.files) {
    platform::EntryKind kind = platform::EntryKind::kFile;
    const bool link = platform::KindOfPath(file.c_str(), &kind) == platform::kSuccess &&
                      kind == platform::EntryKind::kLink;
    if (!(link && command.in_place && !command.follow_symlinks)) ++count;
  }
  return count;
}

// Each file the walk hands over is converted as it comes.
class Run : public WalkVisitor {
 public:
  Run(const CommandLine& command, const FileOptions& options, OutputTree& output, RunReport& report)
      : command_(command), options_(options), output_(output), report_(report) {}

  bool File(const SourceFile& file) override;
  void Skip(const std::string& path, const SkipReason& reason) override {
    report_.Skipped(path, reason);
  }
  bool Failure(const std::string& path, platform::OsError error) override;

 private:
  const CommandLine& command_;
  const FileOptions& options_;
  OutputTree& output_;
  RunReport& report_;
};

bool Run::File(const SourceFile& file) {
  if (report_.AnyFailed() && !command_.keep_going) {
    report_.NotStarted();
    return true;
  }
  report_.StartFile(file.path, !file.found_in_folder);
  try {
    const FileOutcome outcome = ConvertSourceFile(file, options_, &output_, report_);
    if (outcome.skipped) {
      report_.Skipped(file.path, *outcome.skipped);
    } else if (options_.dry_run) {
      report_.WouldBecome(outcome.would_become);
    } else {
      report_.Converted();
    }
  } catch (const std::exception&) {
    report_.Failed(file.path, std::current_exception());
  }
  return command_.keep_going || !report_.AnyFailed() || !command_.recursive;
}

bool Run::Failure(const std::string& path, platform::OsError error) {
  report_.Failed(path, std::make_exception_ptr(EInOutError(error, path)));
  return command_.keep_going;
}

}  // namespace

int RunConversion(const CommandLine& command, std::ostream& out, std::ostream& err,
                  bool err_is_terminal) {
  const FileOptions options = FileOptionsFrom(command);
  if (std::string error = UnrecodablePageError(options); !error.empty()) {
    return UsageError(error, err);
  }
  if (std::string error = ArgumentError(command.files, command.recursive); !error.empty()) {
    return UsageError(error, err);
  }
  RunReport report(out, err, err_is_terminal, KnownFileCount(command), command.dry_run);
  OutputTree output;
  try {
    if (!command.output_folder.empty()) output.Open(command.output_folder);
  } catch (const std::exception&) {
    report.Failed(command.output_folder, std::current_exception());
    return report.ExitCode();
  }
  Run run(command, options, output, report);
  WalkArguments(command.files, RulesFor(command, output), run);
  report.Finish();
  return report.ExitCode();
}
