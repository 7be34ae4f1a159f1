#include "conversion/convert_file.h"

#include "conversion/dropped_input.h"
#include "conversion/inexact_character_error.h"
#include "conversion/line_recoder.h"
#include "conversion/line_translator.h"
#include "conversion/result_path.h"
#include "platform/code_page_tables/byte_order_marks.h"

namespace {

unsigned SourcePage(Direction direction, const CodePageChoice& choice) {
  return direction == Direction::kOemToAnsi ? choice.pages.oem : choice.pages.ansi;
}

unsigned TargetPage(Direction direction, const CodePageChoice& choice) {
  return direction == Direction::kOemToAnsi ? choice.pages.ansi : choice.pages.oem;
}

// Each line goes from the source's buffer to the result's a stretch at a
// time, translated on the way, so memory does not grow with the length of a
// line.
template <typename Translator>
void CopyLinesWith(Translator& translator, TextFile& source) {
  while (!source.AtEnd()) {
    translator.BeginLine();
    while (translator.CopyStretch(source)) {
    }
    translator.EndLine();
  }
}

// The system's pair translates byte for byte; chosen pages go through Unicode.
void CopyLines(TextFile& source, TextFile& result, Direction direction,
               const CodePageChoice* choice) {
  if (choice == nullptr) {
    LineTranslator translator(result, direction);
    CopyLinesWith(translator, source);
    return;
  }
  platform::CodePageRecoder recoder(SourcePage(direction, *choice), TargetPage(direction, *choice));
  LineRecoder translator(result, recoder, choice->strict);
  CopyLinesWith(translator, source);
}

bool IsStrict(const ConversionOptions& options) {
  return options.choice != nullptr && options.choice->strict;
}

// Told only when someone asks, since counting what follows a Ctrl+Z may
// read on past the end of the text.
void ReportDroppedInput(TextFile& source, const ConversionOptions& options) {
  if (options.dropped == nullptr) return;
  DroppedInput dropped{source.CtrlZOffset(), source.CountBytesAfterCtrlZ(), source.LoneCrCount()};
  if (!dropped.Any()) return;
  if (IsStrict(options)) throw DroppedInputError(dropped);
  options.dropped->InputDropped(dropped);
}

// A result that stopped where strict mode refuses is not left behind
// looking finished.
void CopyLinesKeepingNoUnfinishedResult(TextFile& source, TextFile& result, Direction direction,
                                        const ConversionOptions& options) {
  try {
    CopyLines(source, result, direction, options.choice);
    ReportDroppedInput(source, options);
  } catch (const InexactCharacterError&) {
    result.Abandon();
    throw;
  } catch (const DroppedInputError&) {
    result.Abandon();
    throw;
  }
}

// What the source's first bytes say before it is converted: UTF-16 is no
// text of a byte page, and UTF-8's byte order mark is no character of a
// single-byte page, where it would become "?"; UTF-8 keeps it.
void PrepareSource(TextFile& source, Direction direction, const ConversionOptions& options) {
  if (!options.refuse_utf16 && options.choice == nullptr) return;
  const platform::ByteOrderMark mark = platform::ByteOrderMarkOf(source.PeekStart());
  if (options.refuse_utf16 &&
      (mark.page == platform::kUtf16LeCodePage || mark.page == platform::kUtf16BeCodePage)) {
    throw UnsupportedTextError(
        "this is UTF-16 text (its byte order mark says so), which is not converted");
  }
  if (options.choice != nullptr && mark.page == platform::kUtf8CodePage &&
      SourcePage(direction, *options.choice) == platform::kUtf8CodePage &&
      TargetPage(direction, *options.choice) != platform::kUtf8CodePage) {
    source.SkipStart(mark.length);
  }
}

// Standard streams have no path; their text files go by the name the
// command line gives them.
constexpr std::string_view kStandardStreamName = "-";

}  // namespace

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     const ConversionOptions& options) {
  TextFile source(source_path, options.buffer_size);
  TextFile result(options.result_path.empty() ? ResultPath(source_path, prefix)
                                              : std::string(options.result_path),
                  options.buffer_size);
  source.OpenForInput();
  source.ReportReading(options.progress);
  PrepareSource(source, direction, options);
  result.OpenForOutput(source, options.naming);
  if (options.keep_owner) result.KeepOwnerAndPermissionsOf(source);
  CopyLinesKeepingNoUnfinishedResult(source, result, direction, options);
  if (options.keep_date) result.KeepModificationTimeOf(source);
  source.Close();
  result.Close();
}

void ConvertStandardStreams(Direction direction, const ConversionOptions& options) {
  TextFile source(kStandardStreamName, options.buffer_size);
  TextFile result(kStandardStreamName, options.buffer_size);
  source.OpenStandardInput();
  source.HoldInput(options.held_input);
  PrepareSource(source, direction, options);
  result.OpenStandardOutput();
  CopyLinesKeepingNoUnfinishedResult(source, result, direction, options);
  source.Close();
  result.Close();
}
