#include "convert_cli/convert_run.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

#include "conversion/in_out_error.h"
#include "convert_cli/conversion_pool.h"
#include "convert_cli/file_conversion.h"
#include "convert_cli/file_options.h"
#include "convert_cli/output_tree.h"
#include "convert_cli/run_report.h"
#include "convert_cli/tree_walk.h"
#include "platform/code_page_recoder.h"
#include "platform/folder.h"

namespace {

constexpr std::size_t kFilesAThreadAhead = 8;

int UsageError(const std::string& error, Printer& printer) {
  printer.UsageError(error);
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

// What the walk met, in its order: a file, or a file or folder passed over
// or failed before any conversion.
struct Step {
  std::unique_ptr<FileJob> job = nullptr;
  std::string path = {};
  std::optional<SkipReason> skip = std::nullopt;
  platform::OsError failure = platform::kSuccess;
};

// Each file the walk hands over is converted as it comes; with several
// threads, files are converted at once, up to two a thread ahead of the one
// whose turn it is, and everything the walk met is told, and each result put
// in place, in the walk's order, as a run of one thread would. Standard
// input waits for the files before it and goes alone.
class Run : public WalkVisitor {
 public:
  Run(const CommandLine& command, const FileOptions& options, OutputTree& output, RunReport& report)
      : command_(command), options_(options), output_(output), report_(report) {
    if (command.jobs > 1 && (command.recursive || command.files.size() > 1)) {
      pool_.emplace(command.jobs);
    }
  }
  ~Run() override { Drop(); }

  bool File(const SourceFile& file) override;
  void Skip(const std::string& path, const SkipReason& reason) override;
  bool Failure(const std::string& path, platform::OsError error) override;
  // Tells and puts in place what is still under way.
  void Finish();

 private:
  bool ConvertNow(const SourceFile& file);
  void TellInTurn();
  void TellFirst();
  void TellFile(FileJob& job);
  void Tell(const Step& step);
  bool GoesOn() const { return command_.keep_going || !report_.AnyFailed(); }
  void Drop();

  const CommandLine& command_;
  const FileOptions& options_;
  OutputTree& output_;
  RunReport& report_;
  std::deque<Step> steps_;
  std::size_t files_under_way_ = 0;
  std::uint64_t files_handed_ = 0;
  bool ended_ = false;
  // Declared last: it goes first, done with every file before they go.
  std::optional<ConversionPool> pool_;
};

bool Run::File(const SourceFile& file) {
  if (ended_) return false;
  if (!pool_ || file.standard_streams) {
    Finish();
    return !ended_ && ConvertNow(file);
  }
  auto job = std::make_unique<FileJob>(file, options_, &output_, ++files_handed_);
  pool_->Hand(*job);
  steps_.push_back({.job = std::move(job)});
  ++files_under_way_;
  // Eight files a thread may wait, done, for their turn: with fewer, the
  // threads and the run wake each other for every small file, which costs
  // more than converting it; each waiting file holds two descriptors and the
  // pages of its buffers it filled.
  while (files_under_way_ >= kFilesAThreadAhead * static_cast<std::size_t>(command_.jobs)) {
    TellFirst();
  }
  TellInTurn();
  return !ended_;
}

bool Run::ConvertNow(const SourceFile& file) {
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
  return GoesOn() || !command_.recursive;
}

void Run::Skip(const std::string& path, const SkipReason& reason) {
  if (steps_.empty()) return report_.Skipped(path, reason);
  steps_.push_back({.path = path, .skip = reason});
}

bool Run::Failure(const std::string& path, platform::OsError error) {
  if (steps_.empty()) {
    report_.Failed(path, std::make_exception_ptr(EInOutError(error, path)));
  } else {
    steps_.push_back({.path = path, .failure = error});
  }
  return command_.keep_going;
}

void Run::Finish() {
  while (!steps_.empty()) TellFirst();
}

// What has come to an end at the front, without waiting for the rest.
void Run::TellInTurn() {
  while (!steps_.empty() && (!steps_.front().job || pool_->Finished(*steps_.front().job))) {
    TellFirst();
  }
}

void Run::TellFirst() {
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (!step.job) return Tell(step);
  --files_under_way_;
  pool_->WaitFor(*step.job);
  TellFile(*step.job);
}

void Run::Tell(const Step& step) {
  if (step.skip) return report_.Skipped(step.path, *step.skip);
  report_.Failed(step.path, std::make_exception_ptr(EInOutError(step.failure, step.path)));
  if (!command_.keep_going) Drop();
}

// As ConvertNow tells it, the conversion having been done meanwhile. Once a
// file fails, the run ends there (with --recursive; named files after it are
// not started), and the files after it that no thread has begun are not.
void Run::TellFile(FileJob& job) {
  const SourceFile& file = job.File();
  if (report_.AnyFailed() && !command_.keep_going) return report_.NotStarted();
  report_.StartFile(file.path, !file.found_in_folder);
  job.Report().TellTo(report_);
  if (job.Failure()) {
    report_.Failed(file.path, job.Failure());
  } else if (job.Outcome().skipped) {
    report_.Skipped(file.path, *job.Outcome().skipped);
  } else if (options_.dry_run) {
    report_.WouldBecome(job.Outcome().would_become);
  } else {
    try {
      job.Conversion().Commit();
      report_.Converted();
    } catch (const std::exception&) {
      report_.Failed(file.path, std::current_exception());
    }
  }
  if (GoesOn()) return;
  pool_->PassOverAfter(job.Number());
  if (command_.recursive) Drop();
}

// The run ends: what the walk met after is never told, and the results of
// the files after are given up, each once its thread is done with it.
void Run::Drop() {
  ended_ = true;
  if (pool_) pool_->PassOverAfter(0);
  for (const Step& step : steps_) {
    if (step.job) pool_->WaitFor(*step.job);
  }
  steps_.clear();
  files_under_way_ = 0;
}

}  // namespace

int RunConversion(const CommandLine& command, Printer& printer) {
  const FileOptions options = FileOptionsFrom(command);
  if (std::string error = UnrecodablePageError(options); !error.empty()) {
    return UsageError(error, printer);
  }
  if (std::string error = ArgumentError(command.files, command.recursive); !error.empty()) {
    return UsageError(error, printer);
  }
  RunReport report(printer, KnownFileCount(command), command.dry_run);
  OutputTree output;
  try {
    if (!command.output_folder.empty()) output.Open(command.output_folder);
  } catch (const std::exception&) {
    report.Failed(command.output_folder, std::current_exception());
    return report.ExitCode();
  }
  Run run(command, options, output, report);
  WalkArguments(command.files, RulesFor(command, output), run);
  run.Finish();
  report.Finish();
  return report.ExitCode();
}
