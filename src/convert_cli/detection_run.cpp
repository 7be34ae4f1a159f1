#include "convert_cli/detection_run.h"

#include "conversion/in_out_error.h"
#include "convert_cli/command_line.h"
#include "convert_cli/file_failure.h"
#include "convert_cli/file_inspection.h"
#include "convert_cli/owned_handles.h"
#include "convert_cli/source_sample.h"
#include "convert_cli/tree_walk.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"
#include "platform/folder.h"

namespace {

// What --detect asks of each file's inspection: its page detected, and no
// guard's verdict, which only a conversion acts on.
FileOptions DetectionOnly() {
  FileOptions options;
  options.choice = CodePageChoice{{kAutoCodePage, kAutoCodePage}};
  options.detect_source = true;
  options.force = true;
  options.line_ends = LineEnds::kKeep;
  return options;
}

// A file's first bytes, and what they were read as.
struct Start {
  std::string sample;
  SourceLook look;
};

// Looks at each file the walk hands over as it comes; nothing stops it.
class Detection : public WalkVisitor {
 public:
  Detection(const RunPlan& plan, Report& report)
      : system_(platform::SystemCodePages()), pages_(plan.PagesInEffect()), report_(report) {}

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
  std::optional<Start> StartOf(const SourceFile& file);
  std::optional<Start> StartOfFound(const SourceFile& file, OwnedFile& handle);
  Start Read(platform::FileHandle input, const SourceFile& file, SourceKind kind,
             std::uint64_t size = 0) const;

  // The system's pair, and the pages in effect (which --code-pages prints):
  // detection prefers these among pages that read a text alike, where -f
  // auto prefers the system's pair; each prints what it always has.
  platform::CodePagePair system_;
  platform::CodePagePair pages_;
  Report& report_;
  bool failed_ = false;
};

bool Detection::File(const SourceFile& file) {
  try {
    if (const std::optional<Start> start = StartOf(file)) {
      const Inspection seen = InspectSource(start->sample, DetectionOnly(), start->look);
      report_.Detected(file.path, *seen.detection);
    }
  } catch (const EInOutError& failure) {
    Failure(file.path, failure.ErrorCode());
  }
  return true;
}

// The first bytes of the file: standard input, a file as the user named it,
// or one found in a folder. A file named is read as it comes, whatever it
// is, as a stream is: nothing asks its kind or its size.
std::optional<Start> Detection::StartOf(const SourceFile& file) {
  if (file.standard_streams) {
    platform::FileHandle input = platform::kNoFile;  // stays open for the program
    CheckIo(platform::OpenStandardInput(&input), file.path);
    return Read(input, file, SourceKind::kStandardInput);
  }
  OwnedFile handle;
  if (file.found_in_folder) return StartOfFound(file, handle);
  CheckIo(platform::OpenFileForReading(file.name.c_str(), handle.Put()), file.path);
  return Read(handle.Get(), file, SourceKind::kStream);
}

// As much as a conversion's inspection reads where the page is detected.
Start Detection::Read(platform::FileHandle input, const SourceFile& file, SourceKind kind,
                      std::uint64_t size) const {
  const SourceLook look{kind, size, system_, pages_};
  return {ReadSample(input, file.path, SampleNeeded(DetectionOnly(), look).limit), look};
}

// Reached through its folder, as the walk found it: what is there now and
// is no regular file, or a link the walk would not follow, is passed over.
std::optional<Start> Detection::StartOfFound(const SourceFile& file, OwnedFile& handle) {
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
  return Read(handle.Get(), file, SourceKind::kDiskFile, status.size);
}

}  // namespace

int DetectFiles(const RunPlan& plan, Report& report) {
  const std::vector<NamedArgument> arguments = NamedArguments(plan.files);
  if (std::string error = ArgumentError(arguments, plan.walk.recursive); !error.empty()) {
    report.UsageError(error);
    return kExitUsageError;
  }
  Detection detection(plan, report);
  WalkArguments(arguments, plan.walk, detection);
  return detection.ExitCode();
}
