#include "convert_cli/file_options.h"

#include "platform/code_page.h"

EngineSettings CommandLineEngine() {
  EngineSettings settings;
  settings.reads_source_mark = true;
  settings.buffer_size = 64 * 1024;
  settings.step = LinesAStep::kMany;
  return settings;
}

unsigned SourcePageOf(const FileOptions& options) {
  const EngineSettings& engine = options.engine;
  const platform::CodePagePair pages =
      engine.choice ? engine.choice->pages : platform::SystemCodePages();
  return SourceSide(engine.direction, pages.oem, pages.ansi);
}
