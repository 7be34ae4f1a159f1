#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/dropped_input.h"
#include "conversion/text_block.h"
#include "conversion/text_reader.h"

// The longest path the window's text files hold, as the system counts it
// (UTF-16 units on Windows, bytes on Linux).
inline constexpr std::size_t kMaxTextFilePathLength = 259;

// How a conversion goes where it differs from the window's.
struct ConversionOptions {
  // A multiple of kTextBlockSize: a larger buffer gives the same bytes with
  // fewer system calls.
  std::size_t buffer_size = kTextBlockSize;
  // Hears how much of the source has been read, if given.
  ReadProgress* progress = nullptr;
  // Code pages chosen in place of the system's pair: the text is recoded
  // between them, and in strict mode a character that would not arrive
  // exactly raises InexactCharacterError.
  const CodePageChoice* choice = nullptr;
  // Hears what the line rules left out, if given; to count the bytes after
  // a Ctrl+Z the rest of a stream is read. In strict mode any such loss
  // raises DroppedInputError instead.
  DroppedInputListener* dropped = nullptr;
};

// Converts one source text file into its result beside it, named with
// `prefix` in front of the source's file name: every line translated in
// `direction` and ended by CR LF. The result takes its name as it is made,
// so that it stands there from then on with what was written before any
// failure; an existing result is replaced, never written through. A path
// longer than kMaxTextFilePathLength is refused with code 206. Raises
// EInOutError at the first failed operation; both files are released by
// then, and when the source cannot be opened the result is not touched.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     const ConversionOptions& options = {});
