#include "conversion/convert_file.h"

#include "conversion/inexact_character_error.h"
#include "conversion/line_recoder.h"
#include "conversion/line_translator.h"
#include "conversion/result_path.h"

namespace {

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
  const platform::CodePagePair& pages = choice->pages;
  platform::CodePageRecoder recoder(direction == Direction::kOemToAnsi ? pages.oem : pages.ansi,
                                    direction == Direction::kOemToAnsi ? pages.ansi : pages.oem);
  LineRecoder translator(result, recoder, choice->strict);
  CopyLinesWith(translator, source);
}

// A result that stopped at a character it could not take exactly is not
// left behind looking finished.
void CopyLinesKeepingNoUnfinishedResult(TextFile& source, TextFile& result, Direction direction,
                                        const CodePageChoice* choice) {
  try {
    CopyLines(source, result, direction, choice);
  } catch (const InexactCharacterError&) {
    result.Abandon();
    throw;
  }
}

// Standard streams have no path; their text files go by the name the
// command line gives them.
constexpr std::string_view kStandardStreamName = "-";

}  // namespace

// Both paths are checked before anything is opened; the files' destructors
// release whatever is open when a failure leaves early.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     std::size_t buffer_size, ReadProgress* progress,
                     const CodePageChoice* choice) {
  TextFile source(source_path, buffer_size);
  TextFile result(ResultPath(source_path, prefix), buffer_size);
  source.OpenForInput();
  source.ReportReading(progress);
  result.OpenForOutput();
  CopyLinesKeepingNoUnfinishedResult(source, result, direction, choice);
  source.Close();
  result.Close();
}

void ConvertStandardStreams(Direction direction, std::size_t buffer_size,
                            const CodePageChoice* choice) {
  TextFile source(kStandardStreamName, buffer_size);
  TextFile result(kStandardStreamName, buffer_size);
  source.OpenStandardInput();
  result.OpenStandardOutput();
  CopyLinesKeepingNoUnfinishedResult(source, result, direction, choice);
  source.Close();
  result.Close();
}
