#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/line_ends.h"

// Where a file's result goes: beside it under the direction's prefix, in its
// place, or below an output folder under its own name.
enum class ResultPlace { kBeside, kInPlace, kOutputFolder };

// How each file of a run is converted: one plain value, part of the run's
// plan (run_plan.h), which the parser fills from the option table.
struct FileOptions {
  Direction direction = Direction::kOemToAnsi;
  // Pages chosen in place of the system's pair, and strict mode; without
  // either the conversion is the window's own, byte for byte.
  std::optional<CodePageChoice> choice = {};
  // The source's page is detected in each file ("auto").
  bool detect_source = false;
  // Whether the names that chose a UTF-16 or UTF-32 page leave its byte
  // order open: the source's mark tells it, the result gets one.
  bool source_byte_order_open = false;
  bool target_byte_order_open = false;
  LineEnds line_ends = LineEnds::kCrLf;
  ResultPlace place = ResultPlace::kBeside;
  std::string_view prefix = {};
  bool keep_date = false;
  // Files that a guard would pass over are converted all the same.
  bool force = false;
  bool follow_symlinks = false;
  bool dry_run = false;
  // Results are written through buffers this large: far fewer system calls
  // than the window's 128-byte blocks, with the same bytes out.
  std::size_t buffer_size = 64 * 1024;
};

// The page the source is read in: the chosen one (kAutoCodePage when it is
// detected), else the system's.
unsigned SourcePageOf(const FileOptions& options);
