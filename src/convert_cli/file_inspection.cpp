#include "convert_cli/file_inspection.h"

#include <algorithm>

#include "conversion/convert_lines.h"
#include "convert_cli/detection_report.h"
#include "convert_cli/source_sample.h"
#include "convert_cli/text_start.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace {

// How many bytes of a file found in a folder the binary check looks at, as
// dos2unix does.
constexpr std::size_t kBinaryCheckSize = 64 * 1024;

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
  if (high && platform::IsValidUtf8(sample, sample.size() == kDetectionSampleSize)) {
    return "it is UTF-8 text already";
  }
  return std::nullopt;
}

// The page the source is read in where none is detected: the chosen one, or
// the system's.
unsigned NamedSourcePage(const FileOptions& options, const SourceLook& look) {
  const platform::CodePagePair pages = options.choice ? options.choice->pages : look.system;
  return SourceSide(options.direction, pages.oem, pages.ansi);
}

// A page named for the source that is no Unicode page: the text must not be
// Unicode already.
bool GuardsAgainstConvertingTwice(const FileOptions& options, const SourceLook& look) {
  const unsigned page = NamedSourcePage(options, look);
  return !options.force && !options.detect_source && page != platform::kUtf8CodePage &&
         !platform::IsUnicodePage(page);
}

// A disk file's size was told when it was opened: a sample that takes all of
// it needs no further read to find its end. One that grows meanwhile is read
// on by the conversion, and then fails the check before its result is put in
// place.
std::size_t Within(std::size_t limit, const SourceLook& look) {
  if (look.kind != SourceKind::kDiskFile) return limit;
  return look.size < limit ? static_cast<std::size_t>(look.size) : limit;
}

// The steps of one inspection, each passing the file over or not.
class Inspector {
 public:
  Inspector(std::string_view sample, const FileOptions& options, const SourceLook& look)
      : sample_(sample), options_(options), look_(look) {}
  Inspection Run();

 private:
  bool Stream() const { return look_.kind != SourceKind::kDiskFile; }
  bool Standard() const { return look_.kind == SourceKind::kStandardInput; }
  bool PassOverNoText();
  bool PassOverConverted();
  bool DetectSourcePage();
  bool PassOverUnsure(const TextDetection& detection);
  bool Refuse(std::string why);
  unsigned SourcePageInEffect() const;

  std::string_view sample_;
  const FileOptions& options_;
  const SourceLook& look_;
  Inspection result_;
};

Inspection Inspector::Run() {
  result_.plan.choice = options_.choice;
  if (options_.detect_source) result_.detection = DetectText(sample_, look_.ranking);
  if (!Stream() && PassOverNoText()) return result_;
  if (GuardsAgainstConvertingTwice(options_, look_) && PassOverConverted()) return result_;
  if (options_.detect_source && DetectSourcePage()) return result_;
  result_.plan.ends_lines_with_cr =
      options_.line_ends != LineEnds::kKeep &&
      EndsLinesWithCrAloneIn(sample_, SourcePageInEffect(), options_.source_byte_order_open);
  return result_;
}

// What is no text of the source's page is passed over: binary files, and
// UTF-16 files where a byte page is named. UTF-16 and UTF-32 are
// looked at as their units, where their page is named or detected.
bool Inspector::PassOverNoText() {
  const std::string_view start = sample_.substr(0, kBinaryCheckSize);
  const std::optional<TextDetection>& detection = result_.detection;
  const unsigned page = detection ? detection->page : NamedSourcePage(options_, look_);
  if (!platform::IsUnicodePage(page) && !detection && Utf16PageOf(start) != 0) {
    result_.skip = SkipReason{"UTF-16"};
  } else if (!options_.force && LooksBinaryIn(start, page, options_.source_byte_order_open)) {
    result_.skip = SkipReason{"binary"};
  }
  return result_.skip.has_value();
}

// Standard input cannot be passed over: nothing is written, and the run fails.
bool Inspector::PassOverConverted() {
  const std::optional<std::string> why = ConvertedAlready(sample_);
  if (!why) return false;
  const std::string how = "; name its page with --from, or --force converts it all the same";
  if (Standard()) return Refuse("already converted: " + *why + how);
  result_.skip = SkipReason{"already converted", true, *why + how};
  return true;
}

// ASCII reads alike in every page, UTF-8's among them.
bool Inspector::DetectSourcePage() {
  const TextDetection& detection = *result_.detection;
  result_.plan.read_as = DetectionReport(detection);
  if (detection.kind == TextKind::kBinary) {
    return Refuse(
        "this does not look like text; name its page with --from to convert it all the same");
  }
  if (PassOverUnsure(detection)) return true;
  const unsigned page =
      detection.kind == TextKind::kAscii ? platform::kUtf8CodePage : detection.page;
  CodePageChoice& choice = *result_.plan.choice;
  SourceSide(options_.direction, choice.pages.oem, choice.pages.ansi) = page;
  return false;
}

// A guess it is unsure of is not acted on: the file is left as it was, and
// the note says between which readings and how to choose. Standard input
// cannot be passed over: nothing is written, and the run fails.
bool Inspector::PassOverUnsure(const TextDetection& detection) {
  if (detection.sureness != Sureness::kUnsure || options_.force) return false;
  std::string why = "it may be " + ReadingName(detection.page, detection.language);
  if (detection.runner_up != 0) {
    why += " or " + ReadingName(detection.runner_up, detection.runner_up_language);
  }
  why += "; name its page with -f PAGE, or --force reads it as the first";
  if (Standard()) return Refuse("unsure of its code page: " + why);
  result_.skip = SkipReason{"unsure of its code page", true, why};
  return true;
}

bool Inspector::Refuse(std::string why) {
  result_.refusal = std::move(why);
  return true;
}

// The page the source is read in: the one detected, once it is.
unsigned Inspector::SourcePageInEffect() const {
  if (!result_.plan.choice) return NamedSourcePage(options_, look_);
  return SourcePage(options_.direction, *result_.plan.choice);
}

}  // namespace

// The first megabyte where the text is detected or must not be Unicode
// already; where only its line ends are looked at, it is read only until an
// LF shows, which settles them, so that a pipe's text goes on through; else
// as much as the binary check looks at. A stream nothing is looked at in is
// not read ahead at all.
SampleNeed SampleNeeded(const FileOptions& options, const SourceLook& look) {
  const bool guarded = GuardsAgainstConvertingTwice(options, look);
  const bool line_ends_looked_at = options.line_ends != LineEnds::kKeep;
  const bool stream = look.kind != SourceKind::kDiskFile;
  if (!options.detect_source && stream && !guarded && !line_ends_looked_at) return {};
  if (options.detect_source || guarded) return {.limit = Within(kDetectionSampleSize, look)};
  if (!line_ends_looked_at) return {.limit = Within(kBinaryCheckSize, look)};
  return {.limit = Within(kDetectionSampleSize, look),
          .until_lf = true,
          .least = stream ? 0 : kBinaryCheckSize,
          .page = NamedSourcePage(options, look),
          .byte_order_open = options.source_byte_order_open};
}

bool SampleIsEnough(const SampleNeed& need, std::string_view start) {
  return need.until_lf && start.size() >= need.least &&
         HoldsLfIn(start, need.page, need.byte_order_open);
}

Inspection InspectSource(std::string_view sample, const FileOptions& options,
                         const SourceLook& look) {
  return Inspector(sample, options, look).Run();
}
