#include "conversion/convert_lines.h"

#include "conversion/inexact_character_error.h"
#include "conversion/line_recoder.h"
#include "conversion/line_translator.h"

namespace {

// Each line goes from the source's buffer to the result's a stretch at a
// time, translated on the way, so memory does not grow with the length of a
// line.
template <typename Translator>
void CopyLinesWith(Translator& translator, TextReader& source) {
  while (!source.AtEnd()) {
    translator.BeginLine();
    while (translator.CopyStretch(source)) {
    }
    translator.EndLine();
  }
}

void CopyLines(TextReader& source, TextWriter& result, Direction direction,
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

}  // namespace

unsigned SourcePage(Direction direction, const CodePageChoice& choice) {
  return SourceSide(direction, choice.pages.oem, choice.pages.ansi);
}

unsigned TargetPage(Direction direction, const CodePageChoice& choice) {
  return TargetSide(direction, choice.pages.oem, choice.pages.ansi);
}

// A result that stopped where strict mode refuses is not left behind
// looking finished.
void ConvertLines(TextReader& source, TextWriter& result, Direction direction,
                  const CodePageChoice* choice) {
  try {
    CopyLines(source, result, direction, choice);
  } catch (const InexactCharacterError&) {
    result.Abandon();
    throw;
  }
}

DroppedInput DroppedInputOf(TextReader& source) {
  return {source.CtrlZOffset(), source.CountBytesAfterCtrlZ(), source.LoneCrCount()};
}
