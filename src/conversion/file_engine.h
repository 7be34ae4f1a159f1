#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/convert_lines.h"
#include "conversion/direction.h"
#include "conversion/dropped_input.h"
#include "conversion/text_block.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"

// How one file's text goes through the engine. Left as they are, these give
// the window's conversion: the system's pair translated byte for byte, every
// line ended by CR LF, a byte order mark read as the bytes it is.
struct EngineSettings {
  Direction direction = Direction::kOemToAnsi;
  // Pages chosen in place of the system's pair, and strict mode: the text
  // then goes through Unicode between them.
  std::optional<CodePageChoice> choice = {};
  LineRule line_rule = LineRule::kDos;
  // What ends each line of the result (at most two bytes); none where each
  // line keeps its own end (LineRule::kAsItCame).
  std::string_view line_end = "\r\n";
  // Whether the names that chose a UTF-16 or UTF-32 page leave its byte
  // order open: the source's mark tells it, the result gets one.
  bool source_byte_order_open = false;
  bool target_byte_order_open = false;
  // Whether a byte order mark at the source's start is taken for one, as
  // the command line takes it: see FileEngine::ReadFrom.
  bool reads_source_mark = false;
  // A multiple of kTextBlockSize, for the reader and the writer alike.
  std::size_t buffer_size = kTextBlockSize;
  LinesAStep step = LinesAStep::kOne;
};

// Where the engine reads a file's text from.
struct EngineSource {
  // Closed when the reader is done with it, unless it is standard input.
  platform::FileHandle file = platform::kNoFile;
  // Names it in failures.
  std::string_view name = {};
  // Bytes already read from it, which come first.
  std::string_view held = {};
  // Hears of each read, if given.
  ReadProgress* progress = nullptr;
  bool standard_input = false;
};

// The engine set up for one file: its reader and its writer made ready for
// the settings, the line loop between them, and the rule for what the line
// rules dropped. The window's conversion, the command line's and the tests'
// all set the engine up here, and here alone are a source's byte order mark
// read and a result's written.
class FileEngine {
 public:
  explicit FileEngine(const EngineSettings& settings) : settings_(settings) {}
  FileEngine(const FileEngine&) = delete;
  FileEngine& operator=(const FileEngine&) = delete;

  // The reader, ready to be read from. Raises UnsupportedTextError where a
  // mark is taken for one and says the text is UTF-16 or UTF-32 while it is
  // read as a byte page.
  TextReader& ReadFrom(const EngineSource& source);
  // The writer, named `name` in failures and ready to be written to once
  // the caller has created or opened its file.
  TextWriter& WriteTo(std::string_view name);
  // Every line of the source into the result.
  void Convert();
  // What the line rules left out of the source, read to its end: to count
  // what follows a Ctrl+Z, the rest of a stream is read.
  DroppedInput Dropped();
  // The same under the rule every conversion follows: in strict mode any
  // such loss gives up the result and raises DroppedInputError.
  DroppedInput DroppedUnlessStrict();

  TextReader& Source() { return *source_; }
  TextWriter& Result() { return *result_; }
  bool HasResult() const { return result_.has_value(); }

 private:
  void TakeSourceMark(TextReader& source) const;
  void PrepareResult(TextWriter& result) const;

  EngineSettings settings_;
  // Declared so that the result goes first: one left unfinished is removed
  // while its source is still held.
  std::optional<TextReader> source_;
  std::optional<TextWriter> result_;
};
