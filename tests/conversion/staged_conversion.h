#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "conversion/convert_lines.h"
#include "conversion/file_engine.h"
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

inline EngineSettings SettingsOf(const Stages& stages) {
  EngineSettings settings;
  if (!stages.system_pair)
    settings.choice = CodePageChoice{{stages.from, stages.to}, stages.strict};
  settings.line_rule = stages.rule;
  settings.line_end = stages.line_end;
  settings.source_byte_order_open = stages.from_open;
  settings.target_byte_order_open = stages.to_open;
  settings.buffer_size = stages.buffer_size;
  settings.step = stages.step;
  return settings;
}

inline Converted Convert(const std::string& source, const Stages& stages) {
  TempFolder folder;
  const std::size_t held = std::min(stages.held, source.size());
  WriteFileBytes(folder.File("in"), source.substr(held));
  FileEngine engine(SettingsOf(stages));
  TextReader& reader = engine.ReadFrom({.file = TextReader::Open(folder.File("in")),
                                        .name = "in",
                                        .held = std::string_view(source).substr(0, held)});
  TextWriter& writer = engine.WriteTo("out");
  writer.CreateNamedNow(folder.File("out"), reader.Handle());
  engine.Convert();
  const DroppedInput dropped = engine.Dropped();
  reader.Close();
  writer.Close();
  return {ReadFileBytes(folder.File("out")), dropped};
}
