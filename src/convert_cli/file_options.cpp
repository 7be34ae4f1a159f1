/*
 * Takes the source's side of the chosen page pair, or of the system's without a choice.
 */
#include "convert_cli/file_options.h"

#include "platform/code_page.h"

unsigned SourcePageOf(const FileOptions& options) {
  const platform::CodePagePair pages =
      options.choice ? options.choice->pages : platform::SystemCodePages();
  return SourceSide(options.direction, pages.oem, pages.ansi);
}
