#include "conversion/convert_lines.h"

#include "conversion/inexact_character_error.h"
#include "conversion/line_copier.h"
#include "conversion/line_recoder.h"
#include "conversion/line_translator.h"
#include "conversion/many_lines.h"
#include "platform/composed_table.h"

namespace {

// Each line goes from the source's buffer to the result's a stretch at a
// time, translated on the way, so memory does not grow with the length of a
// line. Where the source's line ends are kept, each is handed on as it came.
template <bool kKeepEnds, typename Translator>
void CopyLinesWith(Translator& translator, TextReader& source, TextWriter& result) {
  while (!source.AtEnd()) {
    translator.BeginLine();
    while (translator.CopyStretch(source)) {
    }
    if constexpr (kKeepEnds) result.EndLinesWith(source.LineEnd());
    translator.EndLine();
  }
}

template <typename Translator>
void CopyLinesWith(Translator& translator, TextReader& source, TextWriter& result) {
  if (source.Rule() == LineRule::kAsItCame) {
    CopyLinesWith<true>(translator, source, result);
  } else {
    CopyLinesWith<false>(translator, source, result);
  }
}

// Text copied as it is, its line ends as they came, needs no lines: it goes
// on from one CR to the next, each CR copied after the text before it.
void CopyAsItCame(TextReader& source, TextWriter& result) {
  std::string_view unread;
  while (source.UnreadUpToCr(unread)) {
    result.Write(unread);
    if (!source.Consume(unread.size(), false)) result.Write(source.LineEnd());
  }
}

// Between a decoding stage and an encoding stage the text is UTF-8.
void RecodeLines(TextReader& source, TextWriter& result, Direction direction,
                 const CodePageChoice& choice) {
  const unsigned from =
      source.DecodesUnicode() ? platform::kUtf8CodePage : SourcePage(direction, choice);
  const unsigned to =
      result.EncodesUnicode() ? platform::kUtf8CodePage : TargetPage(direction, choice);
  const bool staged = source.DecodesUnicode() || result.EncodesUnicode();
  if (staged && from == platform::kUtf8CodePage && to == platform::kUtf8CodePage &&
      !choice.strict) {
    if (source.Rule() == LineRule::kAsItCame) return CopyAsItCame(source, result);
    LineCopier copier(result);
    CopyLinesWith(copier, source, result);
    return;
  }
  platform::CodePageRecoder recoder(from, to);
  LineRecoder translator(result, recoder, choice.strict);
  CopyLinesWith(translator, source, result);
}

// The one byte table that translates the source into the result, where
// there is one and the lines may go many a step: the system pair's, or two
// chosen single-byte pages composed, unless strict mode must stop at a byte
// that would not arrive exactly.
const platform::ByteTable* ManyLinesTable(const TextReader& source, const TextWriter& result,
                                          Direction direction, const CodePageChoice* choice,
                                          std::shared_ptr<const platform::ComposedTable>& kept) {
  if (source.Rule() != LineRule::kDos || source.DecodesUnicode() || result.EncodesUnicode()) {
    return nullptr;
  }
  if (choice == nullptr) {
    return direction == Direction::kOemToAnsi ? platform::OemToAnsiTable()
                                              : platform::AnsiToOemTable();
  }
  kept = platform::ComposedTableFor(SourcePage(direction, *choice), TargetPage(direction, *choice));
  if (kept == nullptr || (choice->strict && kept->any_inexact)) return nullptr;
  return &kept->table;
}

void CopyLines(TextReader& source, TextWriter& result, Direction direction,
               const CodePageChoice* choice, LinesAStep step) {
  std::shared_ptr<const platform::ComposedTable> composed;
  if (step == LinesAStep::kMany) {
    if (auto* table = ManyLinesTable(source, result, direction, choice, composed)) {
      return TranslateManyLines(*table, source, result);
    }
  }
  if (choice == nullptr) {
    LineTranslator translator(result, direction);
    CopyLinesWith(translator, source, result);
    return;
  }
  RecodeLines(source, result, direction, *choice);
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
                  const CodePageChoice* choice, LinesAStep step) {
  try {
    CopyLines(source, result, direction, choice, step);
  } catch (const InexactCharacterError&) {
    result.Abandon();
    throw;
  }
}

DroppedInput DroppedInputOf(TextReader& source) {
  return {source.CtrlZOffset(), source.CountBytesAfterCtrlZ(), source.LoneCrCount()};
}
