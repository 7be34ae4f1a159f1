#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "conversion/convert_lines.h"
#include "conversion/text_reader.h"
#include "conversion/text_writer.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "support/temp_folder.h"

inline constexpr unsigned kUtf8 = platform::kUtf8CodePage;

// How one file goes through the engine, as trelvane-convert sets it up.
struct Stages {
  unsigned from = kUtf8;
  bool from_open = false;
  unsigned to = kUtf8;
  bool to_open = false;
  LineRule rule = LineRule::kDos;
  std::string_view line_end = "\r\n";
  std::size_t buffer_size = kTextBlockSize;
  // The first bytes come from memory, as a sample read ahead does: a read
  // may then end inside a unit.
  std::size_t held = 0;
  bool strict = false;
  // The system's pair translated byte for byte, the window's way, in place
  // of the pages above.
  bool system_pair = false;
  LinesAStep step = LinesAStep::kOne;
};

struct Converted {
  std::string bytes;
  DroppedInput dropped;
};

inline Converted Convert(const std::string& source, const Stages& stages) {
  TempFolder folder;
  const std::size_t held = std::min(stages.held, source.size());
  WriteFileBytes(folder.File("in"), source.substr(held));
  TextReader reader(TextReader::Open(folder.File("in")), "in", stages.buffer_size);
  reader.HoldInput(std::string_view(source).substr(0, held));
  reader.FollowLineRule(stages.rule);
  if (platform::IsUnicodePage(stages.from)) {
    reader.DecodeUnicode(stages.from, stages.from_open, stages.strict);
  }
  TextWriter writer("out", stages.buffer_size);
  writer.CreateNamedNow(folder.File("out"), reader.Handle());
  writer.EndLinesWith(stages.line_end);
  if (platform::IsUnicodePage(stages.to)) {
    writer.EncodeUnicode(stages.to, platform::ResultMark(stages.to, stages.to_open));
  }
  const CodePageChoice choice{{stages.from, stages.to}, stages.strict};
  ConvertLines(reader, writer, Direction::kOemToAnsi, stages.system_pair ? nullptr : &choice,
               stages.step);
  const DroppedInput dropped = DroppedInputOf(reader);
  reader.Close();
  writer.Close();
  return {ReadFileBytes(folder.File("out")), dropped};
}
