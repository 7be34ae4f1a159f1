#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/dropped_input.h"
#include "conversion/text_file.h"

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
  ResultNaming naming = ResultNaming::kWhenCreated;
  // Hears what the line rules left out, if given; to count the bytes after
  // a Ctrl+Z the rest of a stream is read. In strict mode any such loss
  // raises DroppedInputError instead.
  DroppedInputListener* dropped = nullptr;
  // Whether a source that a byte order mark shows to be UTF-16 is refused
  // with UnsupportedTextError, rather than read as bytes.
  bool refuse_utf16 = false;
  // Bytes already read from standard input, to be converted first.
  std::string_view held_input = {};
  // Where the result goes instead of beside the source with the prefix: the
  // source's own path, when it is converted in place.
  std::string_view result_path = {};
  // The result keeps the source's owner, group and permission bits exactly,
  // or is refused; and its modification time.
  bool keep_owner = false;
  bool keep_date = false;
};

// Raised for a source this program cannot convert, such as UTF-16 text.
class UnsupportedTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts one source text file into its result beside it, named with
// `prefix` in front of the source's file name: every line translated in
// `direction` and ended by CR LF. An existing result is replaced, never
// written through. Raises EInOutError at the first failed operation; both
// files are released by then, and when the source cannot be opened the
// result is not touched. A result stopped by strict mode is deleted, as is
// any result named only when complete.
void ConvertTextFile(std::string_view source_path, std::string_view prefix, Direction direction,
                     const ConversionOptions& options = {});

// The same from the program's standard input to its standard output, so the
// conversion works as a filter in a pipe. What has gone out stays out.
void ConvertStandardStreams(Direction direction, const ConversionOptions& options = {});
