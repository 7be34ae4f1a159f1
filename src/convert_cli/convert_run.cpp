#include "convert_cli/convert_run.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

#include "conversion/in_out_error.h"
#include "convert_cli/conversion_pool.h"
#include "convert_cli/file_conversion.h"
#include "convert_cli/file_options.h"
#include "convert_cli/files_in_flight.h"
#include "convert_cli/output_folder_place.h"
#include "convert_cli/output_tree.h"
#include "convert_cli/reached_files.h"
#include "convert_cli/run_report.h"
#include "convert_cli/tree_walk.h"
#include "platform/code_page_recoder.h"
#include "platform/folder.h"
#include "platform/open_files.h"

namespace {

int UsageError(const std::string& error, Report& report) {
  report.UsageError(error);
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

WalkRules RulesFor(const RunPlan& plan, const OutputTree& output) {
  WalkRules rules = plan.walk;
  if (!plan.output_folder.empty()) rules.output_folder = output.Identity();
  return rules;
}

// The files of a run are known ahead only where no folder is walked; a link
// not followed, or what is no file, is passed over, and none of them. What
// is not there is counted: its conversion says so.
std::optional<int> KnownFileCount(const std::vector<NamedArgument>& arguments,
                                  const RunPlan& plan) {
  if (plan.walk.recursive) return std::nullopt;
  int count = 0;
  for (const NamedArgument& argument : arguments) {
    const platform::EntryKind kind = argument.kind.value_or(platform::EntryKind::kFile);
    if (kind == platform::EntryKind::kFile ||
        (kind == platform::EntryKind::kLink && plan.walk.follow_symlinks)) {
      ++count;
    }
  }
  return count;
}

// A quarter of the descriptors left for the folders the walk keeps open, a
// quarter for the output folder's, the rest for the files under way.
struct DescriptorShares {
  std::size_t walk;
  std::size_t output_tree;
  std::size_t files;
};

DescriptorShares ShareDescriptors() {
  const std::size_t left = platform::OpenFilesLeft();
  return {left / 4, left / 4, left - 2 * (left / 4)};
}

// What the walk met, in its order: a file, or a file or folder passed over
// or failed before any conversion.
struct Step {
  std::unique_ptr<FileJob> job = nullptr;
  // Whether the job is with the threads; after a fall back to fewer files
  // under way, later ones wait for their turn to be handed over.
  bool handed = false;
  std::string path = {};
  std::optional<SkipReason> skip = std::nullopt;
  std::exception_ptr failure = nullptr;
  // The number of the last file handed over before it.
  std::uint64_t after = 0;
};

// Each file the walk hands over is converted as it comes; with several
// threads, files are converted at once, as many ahead of the one whose turn
// it is as FilesInFlight allows, and everything the walk met is told, and each result put
// in place, in the walk's order, as a run of one thread would. Standard
// input waits for the files before it and goes alone.
class Run : public WalkVisitor {
 public:
  Run(const RunPlan& plan, OutputTree& output, RunReport& report, std::size_t descriptors_left)
      : plan_(plan),
        options_(plan.file),
        output_(output),
        report_(report),
        in_flight_(plan.jobs, descriptors_left),
        reached_(plan.files.size(), plan.walk.follow_symlinks) {
    if (plan.jobs > 1 && (plan.walk.recursive || plan.files.size() > 1)) {
      pool_.emplace(
          static_cast<int>(std::min(static_cast<std::size_t>(plan.jobs), in_flight_.Most())));
    }
  }
  ~Run() override { Cancel(); }

  bool File(const SourceFile& file) override;
  void Skip(const std::string& path, const SkipReason& reason) override;
  bool Failure(const std::string& path, platform::OsError error) override;
  // A failure found before the file is begun, told in its turn.
  bool Fail(const std::string& path, std::exception_ptr failure);
  bool MakeRoom() override;
  void BeforeFolderArgument() override { ReportAll(); }
  // Reports what is still under way, each result committed in its turn.
  void ReportAll();

 private:
  // A file is converted here and now, or handed over to the threads, to be
  // reported in the walk's order: a step is reported once it and every step
  // before it are, a file's result committed (put in place) just before its
  // report. A failure that ends the run cancels what comes after it.
  bool ConvertAndReport(const SourceFile& file);
  bool HandOver(const SourceFile& file);
  void HandOverWaiting();
  std::deque<Step>::iterator FirstWaiting();
  void ReportFinished();
  void ReportFirst();
  void ReportStep(const Step& step);
  void CommitAndReport(std::unique_ptr<FileJob>& job);
  void ClaimOutput(const SourceFile& file);
  std::exception_ptr Commit(FileJob& job);
  void ReportOutcome(const FileJob& job, const std::exception_ptr& failure);
  void Retry(std::unique_ptr<FileJob>& job);
  std::unique_ptr<FileJob> Renewed(const FileJob& job) const;
  bool GoesOn() const { return plan_.keep_going || !report_.AnyFailed(); }
  void Cancel();

  const RunPlan& plan_;
  const FileOptions& options_;
  OutputTree& output_;
  RunReport& report_;
  std::deque<Step> steps_;
  std::size_t files_under_way_ = 0;
  // Of those, how many are with the threads, and how many wait to be.
  std::size_t with_threads_ = 0;
  std::size_t not_handed_ = 0;
  std::uint64_t files_handed_ = 0;
  bool ended_ = false;
  FilesInFlight in_flight_;
  ReachedFiles reached_;
  // Declared last: it goes first, done with every file before they go.
  std::optional<ConversionPool> pool_;
};

// A file reached a second way is passed over, and a second source whose
// result would take the first one's place fails, whatever -j is: both are
// told in the walk's order.
bool Run::File(const SourceFile& file) {
  if (ended_) return false;
  if (reached_.Again(file)) {
    Skip(file.path, {"reached before in this run"});
    return true;
  }
  if (std::optional<std::string> first = reached_.ResultTakenBy(file, options_.place)) {
    return Fail(file.path, std::make_exception_ptr(ResultTakenError(
                               platform::PathInFolder(output_.Path(), file.below), *first)));
  }
  return HandOver(file);
}

bool Run::HandOver(const SourceFile& file) {
  if (!pool_ || file.standard_streams) {
    ReportAll();
    return !ended_ && ConvertAndReport(file);
  }
  steps_.push_back({.job = std::make_unique<FileJob>(file, options_, &output_, ++files_handed_)});
  ++files_under_way_;
  ++not_handed_;
  HandOverWaiting();
  // Each file waiting, done, for its turn holds its descriptors and its
  // result on disk.
  while (files_under_way_ >= in_flight_.Most()) ReportFirst();
  ReportFinished();
  return !ended_;
}

// In the walk's order, as many as may be under way.
void Run::HandOverWaiting() {
  for (auto step = FirstWaiting(); not_handed_ > 0 && step != steps_.end(); ++step) {
    if (with_threads_ >= in_flight_.Most()) return;
    if (!step->job || step->handed) continue;
    pool_->Hand(*step->job);
    step->handed = true;
    ++with_threads_;
    --not_handed_;
  }
}

// Handed over in order, the files waiting all come after those with the
// threads: sought from the back, past what the walk passed over meanwhile.
std::deque<Step>::iterator Run::FirstWaiting() {
  auto step = steps_.end();
  for (std::size_t seen = 0; seen < not_handed_;) {
    --step;
    if (step->job && !step->handed) ++seen;
  }
  return step;
}

bool Run::ConvertAndReport(const SourceFile& file) {
  if (report_.AnyFailed() && !plan_.keep_going) {
    report_.NotStarted();
    return true;
  }
  report_.StartFile(file.path, file.named);
  try {
    const FileOutcome outcome = ConvertSourceFile(file, options_, &output_, report_);
    reached_.Result(outcome.result);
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
  ClaimOutput(file);
  return GoesOn() || !plan_.walk.recursive;
}

void Run::Skip(const std::string& path, const SkipReason& reason) {
  if (steps_.empty()) return report_.Skipped(path, reason);
  steps_.push_back({.path = path, .skip = reason});
}

bool Run::Failure(const std::string& path, platform::OsError error) {
  Fail(path, std::make_exception_ptr(EInOutError(error, path)));
  return plan_.keep_going;
}

// As a file that failed: the run ends there, or with named files, those
// after it are not started.
bool Run::Fail(const std::string& path, std::exception_ptr failure) {
  if (!steps_.empty()) {
    steps_.push_back({.path = path, .failure = failure, .after = files_handed_});
    return true;
  }
  if (report_.AnyFailed() && !plan_.keep_going) {
    report_.NotStarted();
    return true;
  }
  report_.Failed(path, failure);
  return GoesOn() || !plan_.walk.recursive;
}

bool Run::MakeRoom() {
  if (files_under_way_ == 0) return false;
  ReportAll();
  return true;
}

void Run::ReportAll() {
  while (!steps_.empty()) ReportFirst();
}

// What has come to an end at the front, without waiting for the rest.
void Run::ReportFinished() {
  while (!steps_.empty() &&
         (!steps_.front().job || (steps_.front().handed && pool_->Finished(*steps_.front().job)))) {
    ReportFirst();
  }
}

void Run::ReportFirst() {
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (!step.job) return ReportStep(step);
  --files_under_way_;
  if (step.handed) {
    --with_threads_;
    pool_->WaitFor(*step.job);
  } else {
    --not_handed_;
    if (GoesOn()) step.job->Prepare();
  }
  CommitAndReport(step.job);
  HandOverWaiting();
}

void Run::ReportStep(const Step& step) {
  if (step.skip) return report_.Skipped(step.path, *step.skip);
  if (report_.AnyFailed() && !plan_.keep_going) return report_.NotStarted();
  report_.Failed(step.path, step.failure);
  if (GoesOn()) return;
  pool_->PassOverAfter(step.after);
  if (plan_.walk.recursive) Cancel();
}

// As ConvertAndReport reports it, the conversion having been done meanwhile. A file
// that failed for want of descriptors or disk space, which the files under
// way may hold, is converted again with fewer of them. Once a file fails,
// the run ends there (with --recursive; named files after it are not
// started), and the files after it that no thread has begun are not.
void Run::CommitAndReport(std::unique_ptr<FileJob>& job) {
  if (report_.AnyFailed() && !plan_.keep_going) return report_.NotStarted();
  ClaimOutput(job->File());
  const std::exception_ptr failure = Commit(*job);
  if (failure && RanShort(failure) && in_flight_.Halve()) return Retry(job);
  ReportOutcome(*job, failure);
  if (GoesOn()) return;
  pool_->PassOverAfter(job->Number());
  if (plan_.walk.recursive) Cancel();
}

// The file has had its turn: the output folders it needed stay, whatever
// came of it.
void Run::ClaimOutput(const SourceFile& file) {
  if (options_.place == ResultPlace::kOutputFolder) output_.Claim(file.below);
}

// Its failure, or where it is to be converted, its result put in place.
std::exception_ptr Run::Commit(FileJob& job) {
  if (job.Failure() || job.Outcome().skipped || options_.dry_run) return job.Failure();
  try {
    reached_.Result(job.Conversion().Commit());
  } catch (const std::exception&) {
    return std::current_exception();
  }
  return nullptr;
}

void Run::ReportOutcome(const FileJob& job, const std::exception_ptr& failure) {
  const SourceFile& file = job.File();
  report_.StartFile(file.path, file.named);
  job.Report().TellTo(report_);
  if (failure) {
    report_.Failed(file.path, failure);
  } else if (job.Outcome().skipped) {
    report_.Skipped(file.path, *job.Outcome().skipped);
  } else if (options_.dry_run) {
    report_.WouldBecome(job.Outcome().would_become);
  } else {
    report_.Converted();
  }
}

// The files after it give back what they hold, open and on disk, to be
// handed over again after it; it is converted again meanwhile, with nothing
// of the run's held but the files before it put in place.
void Run::Retry(std::unique_ptr<FileJob>& job) {
  for (Step& step : steps_) {
    if (!step.job || !step.handed) continue;
    pool_->Withdraw(*step.job);
    step.job = Renewed(*step.job);
    step.handed = false;
    --with_threads_;
    ++not_handed_;
  }
  job = Renewed(*job);
  job->Prepare();
  CommitAndReport(job);
}

// A job made afresh; made before the old one goes, which frees what it held.
std::unique_ptr<FileJob> Run::Renewed(const FileJob& job) const {
  return std::make_unique<FileJob>(job.File(), options_, &output_, job.Number());
}

// The run ends: what the walk met after is never told, and the results of
// the files after are given up, each once its thread is done with it.
void Run::Cancel() {
  ended_ = true;
  if (pool_) pool_->PassOverAfter(0);
  for (const Step& step : steps_) {
    if (step.job) pool_->WaitFor(*step.job);
  }
  steps_.clear();
  files_under_way_ = 0;
}

// Every file's result given up is gone once the run is.
void ConvertAll(const std::vector<NamedArgument>& arguments, const RunPlan& plan,
                OutputTree& output, RunReport& report, const DescriptorShares& shares) {
  WalkRules rules = RulesFor(plan, output);
  rules.folders_kept_open = shares.walk;
  Run run(plan, output, report, shares.files);
  WalkArguments(arguments, rules, run);
  run.ReportAll();
}

}  // namespace

int RunConversion(const RunPlan& plan, Report& report_to) {
  if (std::string error = UnrecodablePageError(plan.file); !error.empty()) {
    return UsageError(error, report_to);
  }
  const std::vector<NamedArgument> arguments = NamedArguments(plan.files);
  if (std::string error = ArgumentError(arguments, plan.walk.recursive); !error.empty()) {
    return UsageError(error, report_to);
  }
  if (std::string error = OutputFolderPlaceError(plan); !error.empty()) {
    return UsageError(error, report_to);
  }
  RunReport report(report_to, KnownFileCount(arguments, plan), plan.file.dry_run);
  const DescriptorShares shares = ShareDescriptors();
  OutputTree output;
  try {
    if (!plan.output_folder.empty()) {
      output.Open(plan.output_folder, plan.file.dry_run, shares.output_tree);
    }
  } catch (const std::exception&) {
    report.Failed(plan.output_folder, std::current_exception());
    return report.ExitCode();
  }
  ConvertAll(arguments, plan, output, report, shares);
  output.RemoveUnclaimed();
  report.Finish();
  return report.ExitCode();
}
