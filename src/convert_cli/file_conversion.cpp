#include "convert_cli/file_conversion.h"

#include <algorithm>
#include <utility>

#include "conversion/convert_lines.h"
#include "conversion/dropped_input.h"
#include "conversion/file_engine.h"
#include "conversion/in_out_error.h"
#include "conversion/result_path.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/source_sample.h"
#include "convert_cli/text_start.h"
#include "detection/text_detection.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/utf8_sequences.h"
#include "platform/path.h"
#include "platform/replacement.h"
#include "platform/write_watch.h"

namespace {

// How many bytes of a file found in a folder the binary check looks at, as
// dos2unix does.
constexpr std::size_t kBinaryCheckSize = 64 * 1024;

// A folder opened for one file, closed with it.
class OwnedFolder {
 public:
  OwnedFolder() = default;
  ~OwnedFolder() {
    if (folder_ != platform::kNoFolder) platform::CloseFolder(folder_);
  }
  // Closed once the file is done, where a failure is told.
  void Close(std::string_view name) {
    if (folder_ == platform::kNoFolder) return;
    CheckIo(platform::CloseFolder(std::exchange(folder_, platform::kNoFolder)), name);
  }
  OwnedFolder(const OwnedFolder&) = delete;
  OwnedFolder& operator=(const OwnedFolder&) = delete;
  platform::FolderHandle* Put() { return &folder_; }
  platform::FolderHandle Get() const { return folder_; }

 private:
  platform::FolderHandle folder_ = platform::kNoFolder;
};

// A file opened before its reader takes it over.
class OwnedFile {
 public:
  ~OwnedFile() {
    if (file_ != platform::kNoFile) platform::CloseFile(file_);
  }
  platform::FileHandle* Put() { return &file_; }
  platform::FileHandle Get() const { return file_; }
  platform::FileHandle Release() { return std::exchange(file_, platform::kNoFile); }

 private:
  platform::FileHandle file_ = platform::kNoFile;
};

// A watch for writers on a source, ended with the conversion at the latest,
// so that a writer waits no longer than it must.
class OwnedWatch {
 public:
  OwnedWatch() = default;
  ~OwnedWatch() { platform::StopWatching(watch_); }
  OwnedWatch(const OwnedWatch&) = delete;
  OwnedWatch& operator=(const OwnedWatch&) = delete;
  platform::WriteWatch* Put() { return &watch_; }
  const platform::WriteWatch& Get() const { return watch_; }
  void Stop() { platform::StopWatching(watch_); }

 private:
  platform::WriteWatch watch_;
};

// What a byte order mark's page is called.
std::string UnicodeName(unsigned page) {
  if (page == platform::kUtf8CodePage) return "UTF-8";
  if (page == platform::kUtf32LeCodePage || page == platform::kUtf32BeCodePage) return "UTF-32";
  return "UTF-16";
}

// Text in UTF-8 with characters outside ASCII, or marked as Unicode, has
// almost surely been converted already: read as a byte page, it would be
// converted a second time into mojibake. A validity check, not a detection,
// so that it costs next to nothing on every file.
std::optional<std::string> ConvertedAlready(std::string_view sample) {
  const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(sample);
  if (mark.page != 0) return "it begins with " + UnicodeName(mark.page) + "'s byte order mark";
  const bool high = std::any_of(sample.begin(), sample.end(),
                                [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  if (high && platform::IsValidUtf8(sample, sample.size() == kSampleSize)) {
    return "it is UTF-8 text already";
  }
  return std::nullopt;
}

std::string FolderOf(std::string_view path) {
  const std::size_t name_start = platform::FileNameStart(path);
  return name_start == 0 ? std::string(".") : std::string(path.substr(0, name_start));
}

}  // namespace

class FileConversion::Conversion {
 public:
  Conversion(const SourceFile& file, const FileOptions& options, OutputTree* output,
             FileReport& report)
      : file_(file), options_(options), output_(output), report_(report) {}

  FileOutcome Prepare();
  std::optional<platform::FileIdentity> Commit();

 private:
  FileOutcome DryRun();
  void ReadThrough();
  std::optional<SkipReason> Open();
  std::optional<SkipReason> OpenFound();
  std::optional<SkipReason> OpenThroughLink();
  void OpenNamed(const std::string& path);
  std::optional<SkipReason> Look();
  std::string ReadStart(platform::FileHandle input, bool guarded, bool line_ends_looked_at) const;
  std::size_t Within(std::size_t limit) const;
  bool Stream() const;
  std::optional<SkipReason> PassOverNoText() const;
  bool GuardsAgainstConvertingTwice() const;
  std::optional<SkipReason> PassOverConverted();
  std::optional<SkipReason> DetectSourcePage();
  std::optional<SkipReason> PassOverUnsure(const TextDetection& detection);
  unsigned SourcePageInEffect() const;
  std::string ResultPath() const;
  std::string WouldBecome() const;
  void WatchSource();
  void Convert();
  LineRule LineRuleToFollow() const;
  EngineSettings EngineSettingsFor() const;
  void CreateResult(TextWriter& result, platform::FileHandle model);
  void KeepWhatInPlaceKeeps(TextWriter& result, platform::FileHandle model);
  void ReportDroppedInput(FileEngine& engine);
  void KeepAfterTheLastWrite(TextWriter& result, platform::FileHandle source);
  void CheckSourceUnchanged(platform::FileHandle source) const;

  const SourceFile& file_;
  const FileOptions& options_;
  OutputTree* output_;
  FileReport& report_;
  // The source as opened, the folder its name is in, and its name there.
  OwnedFile source_;
  platform::FileStatus status_;
  platform::FolderHandle folder_ = platform::kNoFolder;
  OwnedFolder opened_folder_;
  std::string name_;
  // Whether that name is the file itself, to be found there unchanged at
  // the end; a link named on the command line is not.
  bool name_is_source_ = false;
  std::string sample_;
  // What detection made of the sample, where the source's page is detected.
  std::optional<TextDetection> detection_;
  // Whether the source's lines end with CR alone, as on the classic Mac OS.
  bool ends_lines_with_cr_ = false;
  std::optional<CodePageChoice> choice_;
  std::string read_as_;
  std::optional<SkipReason> skipped_;
  // In place: the watch for programs that open the source to write while it
  // is converted, held until the result has taken its name.
  OwnedWatch watch_;
  // The folder of the output folder's tree the result goes to, held open
  // until the result is in place or given up.
  HeldFolderPointer output_folder_;
  // Between Prepare and Commit: the source, read to its end and still open
  // for the check that it is unchanged, and its result, complete under no
  // name of its own. Declared after the folders, which they need open to
  // the last.
  std::optional<FileEngine> engine_;
};

FileOutcome FileConversion::Conversion::Prepare() {
  if (auto skip = Open()) return {std::move(skip), {}};
  WatchSource();
  if (auto skip = Look()) return {std::move(skip), {}};
  if (options_.dry_run) return DryRun();
  Convert();
  return {skipped_, {}};
}

// In place, what the line rules would drop passes the file over, or stops
// strict mode: only reading it all tells, so a dry run reads it through the
// same rules, into no result.
FileOutcome FileConversion::Conversion::DryRun() {
  if (options_.place == ResultPlace::kInPlace && !file_.standard_streams) ReadThrough();
  if (skipped_) return {skipped_, {}};
  return {std::nullopt, WouldBecome()};
}

void FileConversion::Conversion::ReadThrough() {
  FileEngine& engine = engine_.emplace(EngineSettingsFor());
  engine.ReadFrom({.file = source_.Release(), .name = file_.path, .held = sample_});
  engine.WriteTo(file_.path).WriteNowhere();
  engine.Convert();
  ReportDroppedInput(engine);
}

// As the window's engine, but for the options and what the sample told.
EngineSettings FileConversion::Conversion::EngineSettingsFor() const {
  EngineSettings settings;
  settings.direction = options_.direction;
  settings.choice = choice_;
  settings.line_rule = LineRuleToFollow();
  settings.line_end = LineEndBytes(options_.line_ends);
  settings.source_byte_order_open = options_.source_byte_order_open;
  settings.target_byte_order_open = options_.target_byte_order_open;
  settings.reads_source_mark = true;
  settings.buffer_size = options_.buffer_size;
  settings.step = LinesAStep::kMany;
  return settings;
}

std::optional<SkipReason> FileConversion::Conversion::Open() {
  choice_ = options_.choice;
  if (file_.standard_streams) return std::nullopt;
  if (file_.link) return OpenThroughLink();
  if (file_.found_in_folder) return OpenFound();
  OpenNamed(file_.name);
  return std::nullopt;
}

// Whatever was swapped in since the folder was read is passed over: a link
// is not followed, a FIFO not waited for, a device not read.
std::optional<SkipReason> FileConversion::Conversion::OpenFound() {
  folder_ = file_.folder;
  name_ = file_.name;
  name_is_source_ = true;
  switch (const platform::OsError error = platform::OpenFileIn(
              folder_, name_, platform::LinkRule::kRefuse, source_.Put(), &status_)) {
    case platform::kSuccess:
      break;
    case platform::kErrorStoppedOnSymlink:
      return SkipReason{"symbolic link"};
    case platform::kErrorFileNotFound:
      return SkipReason{"no longer there"};
    default:
      throw EInOutError(error, file_.path);
  }
  if (status_.kind != platform::EntryKind::kFile) return SkipReason{"not a regular file"};
  if (status_.identity != *file_.seen) return SkipReason{"replaced since its folder was read"};
  return std::nullopt;
}

// A link found in a folder leads out of the tree only to a file its owner
// owns too; the file is then converted where it lies.
std::optional<SkipReason> FileConversion::Conversion::OpenThroughLink() {
  const platform::OsError error = platform::OpenFileIn(
      file_.folder, file_.name, platform::LinkRule::kFollow, source_.Put(), &status_);
  if (error == platform::kErrorFileNotFound) return SkipReason{"broken symbolic link"};
  if (error != platform::kSuccess) throw EInOutError(error, file_.path);
  if (status_.kind != platform::EntryKind::kFile) return SkipReason{"symbolic link to no file"};
  if (status_.identity != file_.identity) return SkipReason{"replaced since its folder was read"};
  if (!platform::LinkMayBeFollowed(file_.folder, file_.name, source_.Get())) {
    return SkipReason{"symbolic link to another owner's file"};
  }
  std::string target;
  CheckIo(platform::PathOfFile(source_.Get(), &target), file_.path);
  CheckIo(platform::OpenFolder(FolderOf(target).c_str(), opened_folder_.Put()), file_.path);
  folder_ = opened_folder_.Get();
  name_ = target.substr(platform::FileNameStart(target));
  name_is_source_ = true;
  return std::nullopt;
}

// A file named on the command line is opened as the user named it; its
// folder is opened too, for the result.
void FileConversion::Conversion::OpenNamed(const std::string& path) {
  CheckIo(platform::OpenFileForReading(path.c_str(), source_.Put()), file_.path);
  CheckIo(platform::StatusOfFile(source_.Get(), &status_), file_.path);
  const platform::OsError error =
      platform::OpenFolder(FolderOf(path).c_str(), opened_folder_.Put());
  if (error == platform::kErrorFileNotFound) throw EInOutError(platform::kErrorPathNotFound, path);
  CheckIo(error, file_.path);
  folder_ = opened_folder_.Get();
  name_ = path.substr(platform::FileNameStart(path));
  name_is_source_ = options_.place == ResultPlace::kInPlace;
}

// The first bytes, read once: a file that is no text of the source's page is
// passed over, a page to detect is detected, and the
// line ends are looked at, unless they are kept as they come.
std::optional<SkipReason> FileConversion::Conversion::Look() {
  const bool guarded = GuardsAgainstConvertingTwice();
  const bool line_ends_looked_at = options_.line_ends != LineEnds::kKeep;
  if (!options_.detect_source && Stream() && !guarded && !line_ends_looked_at) {
    return std::nullopt;
  }
  const platform::FileHandle file = file_.standard_streams ? platform::kNoFile : source_.Get();
  platform::FileHandle input = file;
  if (file_.standard_streams) CheckIo(platform::OpenStandardInput(&input), file_.path);
  sample_ = ReadStart(input, guarded, line_ends_looked_at);
  if (options_.detect_source) detection_ = DetectText(sample_, platform::SystemCodePages());
  if (!Stream()) {
    if (auto skip = PassOverNoText()) return skip;
  }
  if (guarded) {
    if (auto skip = PassOverConverted()) return skip;
  }
  if (options_.detect_source) {
    if (auto skip = DetectSourcePage()) return skip;
  }
  ends_lines_with_cr_ =
      line_ends_looked_at &&
      EndsLinesWithCrAloneIn(sample_, SourcePageInEffect(), options_.source_byte_order_open);
  return std::nullopt;
}

// The first megabyte where the text is detected or must not be Unicode
// already; where only its line ends are looked at, it is read only until an
// LF shows, which settles them, so that a pipe's text goes on through; else
// as much as the binary check looks at.
std::string FileConversion::Conversion::ReadStart(platform::FileHandle input, bool guarded,
                                                  bool line_ends_looked_at) const {
  if (options_.detect_source || guarded) return ReadSample(input, file_.path, Within(kSampleSize));
  if (!line_ends_looked_at) return ReadSample(input, file_.path, Within(kBinaryCheckSize));
  const std::size_t least = Stream() ? 0 : kBinaryCheckSize;
  const unsigned page = SourcePageInEffect();
  return ReadSample(input, file_.path, Within(kSampleSize), [&](std::string_view start) {
    return start.size() >= least && HoldsLfIn(start, page, options_.source_byte_order_open);
  });
}

// A disk file's size was told when it was opened: a sample that takes all of
// it needs no further read to find its end. One that grows meanwhile is read
// on by the conversion, and then fails the check before its result is put in
// place.
std::size_t FileConversion::Conversion::Within(std::size_t limit) const {
  if (file_.standard_streams || status_.kind != platform::EntryKind::kFile) return limit;
  return status_.size < limit ? static_cast<std::size_t>(status_.size) : limit;
}

// Standard input, or a FIFO or device named: read as it comes, not
// waited on for more than its text needs, and never passed over.
bool FileConversion::Conversion::Stream() const {
  return file_.standard_streams || status_.kind != platform::EntryKind::kFile;
}

// What is no text of the source's page is passed over: binary files, and
// UTF-16 files where a byte page is named. UTF-16 and UTF-32 are
// looked at as their units, where their page is named or detected.
std::optional<SkipReason> FileConversion::Conversion::PassOverNoText() const {
  const std::string_view start = std::string_view(sample_).substr(0, kBinaryCheckSize);
  const unsigned page = detection_ ? detection_->page : SourcePageOf(options_);
  if (!platform::IsUnicodePage(page) && !detection_ && Utf16PageOf(start) != 0) {
    return SkipReason{"UTF-16"};
  }
  if (!options_.force && LooksBinaryIn(start, page, options_.source_byte_order_open)) {
    return SkipReason{"binary"};
  }
  return std::nullopt;
}

// A page named for the source that is no Unicode page: the text must not be
// Unicode already.
bool FileConversion::Conversion::GuardsAgainstConvertingTwice() const {
  const unsigned page = SourcePageOf(options_);
  return !options_.force && !options_.detect_source && page != platform::kUtf8CodePage &&
         !platform::IsUnicodePage(page);
}

// Standard input cannot be passed over: nothing is written, and the run fails.
std::optional<SkipReason> FileConversion::Conversion::PassOverConverted() {
  const std::optional<std::string> why = ConvertedAlready(sample_);
  if (!why) return std::nullopt;
  const std::string how = "; name its page with --from, or --force converts it all the same";
  if (file_.standard_streams) throw UnsupportedTextError("already converted: " + *why + how);
  return SkipReason{"already converted", true, *why + how};
}

// ASCII reads alike in every page, UTF-8's among them.
std::optional<SkipReason> FileConversion::Conversion::DetectSourcePage() {
  const TextDetection& detection = *detection_;
  read_as_ = DetectionReport(detection);
  unsigned page = detection.page;
  switch (detection.kind) {
    case TextKind::kBinary:
      throw UnsupportedTextError(
          "this does not look like text; name its page with --from to convert it all the same");
    case TextKind::kAscii:
      page = platform::kUtf8CodePage;
      break;
    case TextKind::kUtf16:
    case TextKind::kUtf8:
    case TextKind::kSingleByte:
    case TextKind::kDoubleByte:
      break;
  }
  if (auto skip = PassOverUnsure(detection)) return skip;
  SourceSide(options_.direction, choice_->pages.oem, choice_->pages.ansi) = page;
  return std::nullopt;
}

// A guess it is unsure of is not acted on: the file is left as it was, and
// the note says between which readings and how to choose. Standard input
// cannot be passed over: nothing is written, and the run fails.
std::optional<SkipReason> FileConversion::Conversion::PassOverUnsure(
    const TextDetection& detection) {
  if (detection.sureness != Sureness::kUnsure || options_.force) return std::nullopt;
  std::string why = "it may be " + ReadingName(detection.page, detection.language);
  if (detection.runner_up != 0) {
    why += " or " + ReadingName(detection.runner_up, detection.runner_up_language);
  }
  why += "; name its page with -f PAGE, or --force reads it as the first";
  if (file_.standard_streams) throw UnsupportedTextError("unsure of its code page: " + why);
  return SkipReason{"unsure of its code page", true, why};
}

// The page the source is read in: the one detected, once it is.
unsigned FileConversion::Conversion::SourcePageInEffect() const {
  if (!choice_) return SourcePageOf(options_);
  return SourcePage(options_.direction, *choice_);
}

// Where the result goes, as the user knows the path.
std::string FileConversion::Conversion::ResultPath() const {
  switch (options_.place) {
    case ResultPlace::kInPlace:
      return file_.path;
    case ResultPlace::kOutputFolder:
      return platform::PathInFolder(output_->Path(), file_.below);
    case ResultPlace::kBeside:
      break;
  }
  return ::ResultPath(file_.path, options_.prefix);
}

std::string FileConversion::Conversion::WouldBecome() const {
  std::string line = file_.path + " -> ";
  if (file_.standard_streams) {
    line += "standard output";
  } else {
    line += ResultPath();
    if (options_.place == ResultPlace::kInPlace) line += " (in place)";
  }
  if (options_.detect_source) line += " (read as " + read_as_ + ")";
  return line;
}

// In place, a program that opens the source to write while it is converted
// would write into the file its result replaces: from here until the result
// has taken its name, such an open fails the file, as a change does. One
// that has it open for writing already fails it at once. Taken before the
// first read, so that what is read is what the watch guards.
void FileConversion::Conversion::WatchSource() {
  if (options_.place != ResultPlace::kInPlace || options_.dry_run) return;
  if (status_.kind != platform::EntryKind::kFile) return;
  CheckIo(platform::WatchForWriters(source_.Get(), watch_.Put()), file_.path);
}

// The result is put in place only once complete, and only after the source
// is found unchanged: a failure, a strict stop or an interrupt leaves every
// source as it was, and no result half written.
void FileConversion::Conversion::Convert() {
  report_.Converting();
  if (!read_as_.empty()) report_.Note("read as " + read_as_);
  if (ends_lines_with_cr_) {
    report_.Note("its lines end with CR alone, as on the classic Mac OS: each CR ends a line");
  }
  const bool standard = file_.standard_streams;
  platform::FileHandle input = source_.Release();
  if (standard) CheckIo(platform::OpenStandardInput(&input), file_.path);
  FileEngine& engine = engine_.emplace(EngineSettingsFor());
  TextReader& source = engine.ReadFrom({.file = input,
                                        .name = file_.path,
                                        .held = sample_,
                                        .progress = standard ? nullptr : report_.Progress(),
                                        .standard_input = standard});
  TextWriter& result = engine.WriteTo(standard ? file_.path : ResultPath());
  CreateResult(result, source.Handle());
  engine.Convert();
  ReportDroppedInput(engine);
  if (skipped_) return;
  if (standard) return result.Close();
  result.Flush();
  KeepAfterTheLastWrite(result, source.Handle());
}

// What a write would undo: Linux clears the set-ID bits when a user who is
// not root writes to a file, and every write sets its date.
void FileConversion::Conversion::KeepAfterTheLastWrite(TextWriter& result,
                                                       platform::FileHandle source) {
  if (options_.place == ResultPlace::kInPlace) {
    CheckIo(platform::KeepPermissions(result.Handle(), status_), file_.path);
  }
  if (options_.keep_date) {
    CheckIo(platform::KeepModificationTime(result.Handle(), source), ResultPath());
  }
}

// In the walk's order, once the result is complete: it takes its name only
// if the source is found unchanged, and in place keeps it only if no
// program opened the source to write as it did; the watch ends only then.
std::optional<platform::FileIdentity> FileConversion::Conversion::Commit() {
  if (!engine_ || skipped_ || file_.standard_streams || options_.dry_run) return std::nullopt;
  TextWriter& result_file = engine_->Result();
  platform::FileStatus result;  // while it is open: on Linux, finished closes it
  CheckIo(platform::StatusOfFile(result_file.Handle(), &result), ResultPath());
  result_file.Finish();
  CheckSourceUnchanged(engine_->Source().Handle());
  engine_->Source().Close();
  if (!result_file.PutInPlaceOfSource(watch_.Get())) throw SourceChangedError();
  watch_.Stop();
  opened_folder_.Close(file_.path);
  return result.identity;
}

LineRule FileConversion::Conversion::LineRuleToFollow() const {
  if (options_.line_ends == LineEnds::kKeep) return LineRule::kAsItCame;
  return ends_lines_with_cr_ ? LineRule::kCrEndsLines : LineRule::kDos;
}

// A result that would land on its own source is refused, as in-place
// conversion is asked for by name.
void FileConversion::Conversion::CreateResult(TextWriter& result, platform::FileHandle model) {
  if (file_.standard_streams) {
    report_.BeforeStandardOutput();
    return result.OpenStandardOutput();
  }
  platform::FolderHandle folder = folder_;
  std::string name = name_;
  if (options_.place == ResultPlace::kBeside) name = std::string(options_.prefix) + name_;
  if (options_.place == ResultPlace::kOutputFolder) {
    output_folder_ = output_->FolderFor(file_.below, file_.walked.get());
    folder = output_folder_->Get();
    name = file_.below.substr(platform::FileNameStart(file_.below));
    platform::FileStatus there;
    if (platform::StatusIn(folder, name, &there) == platform::kSuccess &&
        there.identity == status_.identity) {
      throw UnsupportedTextError("its result would replace it; use --in-place for that");
    }
  }
  result.CreateIn(folder, name, model);
  if (options_.place == ResultPlace::kInPlace) KeepWhatInPlaceKeeps(result, model);
}

// A file converted in place keeps its owner, group, access list and extended
// attributes, or it is refused; what only the system may set and it will not
// is said. Its permission bits follow once it is written (see Convert).
void FileConversion::Conversion::KeepWhatInPlaceKeeps(TextWriter& result,
                                                      platform::FileHandle model) {
  CheckIo(platform::KeepOwner(result.Handle(), status_), file_.path);
  std::vector<std::string> not_kept;
  CheckIo(platform::KeepAttributes(result.Handle(), model, &not_kept), file_.path);
  for (const std::string& attribute : not_kept) {
    report_.Note("warning: its attribute " + attribute + " is not kept");
  }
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

// The name must still be the file that was read, as it was read: a program
// that wrote to it, opened it to write or saved another file under its name
// meanwhile keeps its work.
void FileConversion::Conversion::CheckSourceUnchanged(platform::FileHandle source) const {
  if (status_.kind != platform::EntryKind::kFile) return;
  if (platform::OpenedForWriting(watch_.Get())) throw SourceChangedError();
  platform::FileStatus now;
  const platform::OsError error = name_is_source_ ? platform::StatusIn(folder_, name_, &now)
                                                  : platform::StatusOfFile(source, &now);
  if (error == platform::kErrorFileNotFound) throw SourceChangedError();
  CheckIo(error, file_.path);
  if (now.identity != status_.identity || now.size != status_.size ||
      now.modified != status_.modified) {
    throw SourceChangedError();
  }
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
