#include "convert_cli/file_options.h"

#include "conversion/convert_lines.h"
#include "platform/code_page.h"

namespace {

// Without a chosen page or strict mode the conversion is the window's own;
// with one, the text goes through Unicode between the pages in effect.
std::optional<CodePageChoice> ChoiceOf(const CommandLine& command) {
  if (!command.oem_code_page && !command.ansi_code_page && !command.strict) return std::nullopt;
  const platform::CodePagePair system = platform::SystemCodePages();
  return CodePageChoice{
      {command.oem_code_page.value_or(system.oem), command.ansi_code_page.value_or(system.ansi)},
      command.strict};
}

ResultPlace PlaceOf(const CommandLine& command) {
  if (command.in_place) return ResultPlace::kInPlace;
  if (!command.output_folder.empty()) return ResultPlace::kOutputFolder;
  return ResultPlace::kBeside;
}

}  // namespace

FileOptions FileOptionsFrom(const CommandLine& command) {
  FileOptions options;
  options.direction = command.direction;
  options.choice = ChoiceOf(command);
  options.detect_source = options.choice && SourcePageOf(options) == kAutoCodePage;
  options.source_byte_order_open =
      SourceSide(command.direction, command.oem_byte_order_open, command.ansi_byte_order_open);
  options.target_byte_order_open =
      TargetSide(command.direction, command.oem_byte_order_open, command.ansi_byte_order_open);
  options.line_ends = command.line_ends;
  options.place = PlaceOf(command);
  options.prefix = ResultPrefix(command.direction);
  options.keep_date = command.keep_date;
  options.force = command.force;
  options.follow_symlinks = command.follow_symlinks;
  options.dry_run = command.dry_run;
  return options;
}

unsigned SourcePageOf(const FileOptions& options) {
  const platform::CodePagePair pages =
      options.choice ? options.choice->pages : platform::SystemCodePages();
  return SourceSide(options.direction, pages.oem, pages.ansi);
}
