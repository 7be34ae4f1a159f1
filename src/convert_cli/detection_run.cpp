#include "convert_cli/detection_run.h"

#include "conversion/in_out_error.h"
#include "convert_cli/file_failure.h"
#include "convert_cli/source_sample.h"
#include "convert_cli/tree_walk.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/folder.h"

namespace {

// A file open for its sample only, closed however the read ends.
class SampleFile {
 public:
  ~SampleFile() {
    if (handle_ != platform::kNoFile) platform::CloseFile(handle_);
  }
  platform::FileHandle* Put() { return &handle_; }
  platform::FileHandle Get() const { return handle_; }

 private:
  platform::FileHandle handle_ = platform::kNoFile;
};

// Looks at each file the walk hands over as it comes; nothing stops it.
class Detection : public WalkVisitor {
 public:
  Detection(const RunPlan& plan, Report& report) : pages_(plan.PagesInEffect()), report_(report) {}

  bool File(const SourceFile& file) override;
  // --detect names only what kind of file it passed over, without the
  // detail a conversion run adds.
  void Skip(const std::string& path, const SkipReason& reason) override {
    report_.Skipped(path, {.text = reason.text});
  }
  bool Failure(const std::string& path, platform::OsError error) override {
    report_.Failed(IoFailure(path, error));
    failed_ = true;
    return true;
  }
  int ExitCode() const { return failed_ ? kExitConversionFailed : kExitSuccess; }

 private:
  std::optional<std::string> SampleOf(const SourceFile& file);
  std::optional<std::string> SampleOfFound(const SourceFile& file, SampleFile& handle);

  platform::CodePagePair pages_;
  Report& report_;
  bool failed_ = false;
};

bool Detection::File(const SourceFile& file) {
  try {
    if (const std::optional<std::string> sample = SampleOf(file)) {
      report_.Detected(file.path, DetectText(*sample, pages_));
    }
  } catch (const EInOutError& failure) {
    Failure(file.path, failure.ErrorCode());
  }
  return true;
}

// The first bytes of the file: standard input, a file as the user named it,
// or one found in a folder.
std::optional<std::string> Detection::SampleOf(const SourceFile& file) {
  if (file.standard_streams) {
    platform::FileHandle input = platform::kNoFile;  // stays open for the program
    CheckIo(platform::OpenStandardInput(&input), file.path);
    return ReadSample(input, file.path, kSampleSize);
  }
  SampleFile handle;
  if (file.found_in_folder) return SampleOfFound(file, handle);
  CheckIo(platform::OpenFileForReading(file.name.c_str(), handle.Put()), file.path);
  return ReadSample(handle.Get(), file.path, kSampleSize);
}

// Reached through its folder, as the walk found it: what is there now and
// is no regular file, or a link the walk would not follow, is passed over.
std::optional<std::string> Detection::SampleOfFound(const SourceFile& file, SampleFile& handle) {
  platform::FileStatus status;
  const auto links = file.link ? platform::LinkRule::kFollow : platform::LinkRule::kRefuse;
  const platform::OsError error =
      platform::OpenFileIn(file.folder, file.name, links, handle.Put(), &status);
  std::optional<std::string> passed_over;
  if (error == platform::kErrorStoppedOnSymlink) passed_over = "symbolic link";
  if (error == platform::kSuccess && status.kind != platform::EntryKind::kFile) {
    passed_over = "not a regular file";
  }
  if (error == platform::kSuccess && file.link &&
      !platform::LinkMayBeFollowed(file.folder, file.name, handle.Get())) {
    passed_over = "symbolic link to another owner's file";
  }
  if (passed_over) {
    Skip(file.path, {*passed_over});
    return std::nullopt;
  }
  CheckIo(error, file.path);
  return ReadSample(handle.Get(), file.path, kSampleSize);
}

}  // namespace

int DetectFiles(const RunPlan& plan, Report& report) {
  if (std::string error = ArgumentError(plan.files, plan.walk.recursive); !error.empty()) {
    report.UsageError(error);
    return kExitUsageError;
  }
  Detection detection(plan, report);
  WalkArguments(plan.files, plan.walk, detection);
  return detection.ExitCode();
}
