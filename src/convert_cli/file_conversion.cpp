#include "convert_cli/file_conversion.h"

#include <utility>

#include "conversion/dropped_input.h"
#include "conversion/file_engine.h"
#include "conversion/in_out_error.h"
#include "convert_cli/file_commit.h"
#include "convert_cli/file_inspection.h"
#include "convert_cli/opened_source.h"
#include "convert_cli/result_destination.h"
#include "convert_cli/source_sample.h"
#include "platform/code_page.h"

// One file's road: its source opened, its start inspected, the engine run
// into a result at its destination, and the commit.
class FileConversion::Conversion {
 public:
  Conversion(const SourceFile& file, const FileOptions& options, OutputTree* output,
             FileReport& report)
      : file_(file),
        options_(options),
        report_(report),
        source_(file, options),
        destination_(file, options, output, report) {}

  FileOutcome Prepare();
  std::optional<platform::FileIdentity> Commit();

 private:
  std::optional<SkipReason> Inspect();
  std::string ReadStart(const SampleNeed& need);
  FileOutcome DryRun();
  void ReadThrough();
  void Convert();
  void NoteHowItIsRead();
  TextReader& ReadSource(FileEngine& engine);
  EngineSettings EngineSettingsFor() const;
  LineRule LineRuleToFollow() const;
  void ReportDroppedInput(FileEngine& engine);

  const SourceFile& file_;
  const FileOptions& options_;
  FileReport& report_;
  OpenedSource source_;
  ResultDestination destination_;
  std::string sample_;
  FilePlan plan_;
  std::optional<SkipReason> skipped_;
  // Between Prepare and Commit: the source, read to its end and still open
  // for the check that it is unchanged, and its result, complete under no
  // name of its own. Declared after the source and the destination, whose
  // folders they need open to the last.
  std::optional<FileEngine> engine_;
};

FileOutcome FileConversion::Conversion::Prepare() {
  if (auto skip = source_.Open()) return {std::move(skip), {}};
  source_.WatchForWriters();
  if (auto skip = Inspect()) return {std::move(skip), {}};
  if (options_.dry_run) return DryRun();
  Convert();
  return {skipped_, {}};
}

// The first bytes, read once, and what they say.
std::optional<SkipReason> FileConversion::Conversion::Inspect() {
  const platform::CodePagePair system = platform::SystemCodePages();
  const SourceLook look{source_.Kind(), source_.Status().size, system, system};
  sample_ = ReadStart(SampleNeeded(options_, look));
  Inspection inspection = InspectSource(sample_, options_, look);
  if (inspection.refusal) throw UnsupportedTextError(*inspection.refusal);
  plan_ = std::move(inspection.plan);
  return std::move(inspection.skip);
}

std::string FileConversion::Conversion::ReadStart(const SampleNeed& need) {
  if (need.limit == 0) return {};
  platform::FileHandle input = source_.Handle();
  if (file_.standard_streams) CheckIo(platform::OpenStandardInput(&input), file_.path);
  if (!need.until_lf) return ReadSample(input, file_.path, need.limit);
  return ReadSample(input, file_.path, need.limit,
                    [&](std::string_view start) { return SampleIsEnough(need, start); });
}

// In place, what the line rules would drop passes the file over, or stops
// strict mode: only reading it all tells, so a dry run reads it through the
// same rules, into no result.
FileOutcome FileConversion::Conversion::DryRun() {
  if (options_.place == ResultPlace::kInPlace && !file_.standard_streams) ReadThrough();
  if (skipped_) return {skipped_, {}};
  return {std::nullopt, destination_.WouldBecome(plan_.read_as)};
}

void FileConversion::Conversion::ReadThrough() {
  FileEngine& engine = engine_.emplace(EngineSettingsFor());
  engine.ReadFrom({.file = source_.Release(), .name = file_.path, .held = sample_});
  engine.WriteTo(file_.path).WriteNowhere();
  engine.Convert();
  ReportDroppedInput(engine);
}

// The result is put in place only once complete, and only after the source
// is found unchanged: a failure, a strict stop or an interrupt leaves every
// source as it was, and no result half written.
void FileConversion::Conversion::Convert() {
  NoteHowItIsRead();
  FileEngine& engine = engine_.emplace(EngineSettingsFor());
  TextReader& source = ReadSource(engine);
  TextWriter& result = engine.WriteTo(file_.standard_streams ? file_.path : destination_.Path());
  destination_.Create(result, source_, source.Handle());
  engine.Convert();
  ReportDroppedInput(engine);
  if (skipped_) return;
  if (file_.standard_streams) return result.Close();
  result.Flush();
  destination_.KeepAfterTheLastWrite(result, source_, source.Handle());
}

void FileConversion::Conversion::NoteHowItIsRead() {
  report_.Converting();
  if (!plan_.read_as.empty()) report_.Note("read as " + plan_.read_as);
  if (plan_.ends_lines_with_cr) {
    report_.Note("its lines end with CR alone, as on the classic Mac OS: each CR ends a line");
  }
}

// The source goes on from the same open file, after the sample read from it.
TextReader& FileConversion::Conversion::ReadSource(FileEngine& engine) {
  const bool standard = file_.standard_streams;
  platform::FileHandle input = source_.Release();
  if (standard) CheckIo(platform::OpenStandardInput(&input), file_.path);
  return engine.ReadFrom({.file = input,
                          .name = file_.path,
                          .held = sample_,
                          .progress = standard ? nullptr : report_.Progress(),
                          .standard_input = standard});
}

// As the window's engine, but for the options and what the sample told.
EngineSettings FileConversion::Conversion::EngineSettingsFor() const {
  EngineSettings settings;
  settings.direction = options_.direction;
  settings.choice = plan_.choice;
  settings.line_rule = LineRuleToFollow();
  settings.line_end = LineEndBytes(options_.line_ends);
  settings.source_byte_order_open = options_.source_byte_order_open;
  settings.target_byte_order_open = options_.target_byte_order_open;
  settings.reads_source_mark = true;
  settings.buffer_size = options_.buffer_size;
  settings.step = LinesAStep::kMany;
  return settings;
}

LineRule FileConversion::Conversion::LineRuleToFollow() const {
  if (options_.line_ends == LineEnds::kKeep) return LineRule::kAsItCame;
  return plan_.ends_lines_with_cr ? LineRule::kCrEndsLines : LineRule::kDos;
}

// Text the line rules drop stops strict mode; converted in place, where the
// source goes, it passes the file over unless forced; else it is said.
void FileConversion::Conversion::ReportDroppedInput(FileEngine& engine) {
  const DroppedInput dropped = engine.DroppedUnlessStrict();
  if (!dropped.Any()) return;
  if (options_.place == ResultPlace::kInPlace && !options_.force) {
    engine.Result().Abandon();
    skipped_ =
        SkipReason{"text would be lost", true,
                   DroppedInputNotes(dropped).front() + "; --force converts it all the same"};
    return;
  }
  for (const std::string& note : DroppedInputNotes(dropped)) report_.Note("warning: " + note);
}

std::optional<platform::FileIdentity> FileConversion::Conversion::Commit() {
  if (!engine_ || !engine_->HasResult() || skipped_ || file_.standard_streams || options_.dry_run)
    return std::nullopt;
  return CommitResult(*engine_, source_, destination_.Path());
}

FileConversion::FileConversion(const SourceFile& file, const FileOptions& options,
                               OutputTree* output, FileReport& report)
    : conversion_(std::make_unique<Conversion>(file, options, output, report)) {}

FileConversion::~FileConversion() = default;

FileOutcome FileConversion::Prepare() { return conversion_->Prepare(); }

std::optional<platform::FileIdentity> FileConversion::Commit() { return conversion_->Commit(); }

FileOutcome ConvertSourceFile(const SourceFile& file, const FileOptions& options,
                              OutputTree* output, FileReport& report) {
  FileConversion conversion(file, options, output, report);
  FileOutcome outcome = conversion.Prepare();
  outcome.result = conversion.Commit();
  return outcome;
}
