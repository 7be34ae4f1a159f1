#pragma once

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/dropped_input.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"

// How many lines a step of the line loop may take: the window's engine goes
// a line at a time, as it always has; the command line takes as many as a
// stretch of its buffer holds, where a single-byte table translates them.
enum class LinesAStep { kOne, kMany };

// Copies every line of `source` into `result`, each ended as `result` ends
// lines (CR LF unless told otherwise), or as it came where `source` keeps
// line ends: with the system's pair translated byte for byte in `direction`,
// with chosen pages recoded through Unicode between them. A source that
// decodes UTF-16 or UTF-32, and a result that encodes them, give and take
// UTF-8 in place of those pages. In strict mode the first character that
// would not arrive exactly raises InexactCharacterError, and the result is
// abandoned. The result's bytes are the same whatever `step`.
void ConvertLines(TextReader& source, TextWriter& result, Direction direction,
                  const CodePageChoice* choice, LinesAStep step = LinesAStep::kOne);

// What the line rules left out of `source`, read to its end: to count what
// follows a Ctrl+Z, the rest of a stream is read.
DroppedInput DroppedInputOf(TextReader& source);

// The pages a chosen conversion reads and writes.
unsigned SourcePage(Direction direction, const CodePageChoice& choice);
unsigned TargetPage(Direction direction, const CodePageChoice& choice);
