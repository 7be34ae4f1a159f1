#pragma once

#include <string_view>

#include "conversion/file_engine.h"
#include "conversion/line_ends.h"

// Where a file's result goes: beside it under the direction's prefix, in its
// place, or below an output folder under its own name.
enum class ResultPlace { kBeside, kInPlace, kOutputFolder };

// The engine as the command line sets it up, before a file's options: it
// takes a byte order mark at the source's start for one, and writes through
// buffers of 64 KiB, far fewer system calls than the window's 128-byte
// blocks with the same bytes out, many lines a step.
EngineSettings CommandLineEngine();

// How each file of a run is converted: one plain value, part of the run's
// plan (run_plan.h), which the parser fills from the option table.
struct FileOptions {
  // What the engine is asked for, as the options set it: the direction, the
  // chosen pages and strict mode (without them the conversion is the
  // window's own, byte for byte), whether a UTF-16 or UTF-32 page's byte
  // order is left open. Its line rule and line end are each file's own:
  // FileConversion sets them from line_ends and what the file's start told.
  EngineSettings engine = CommandLineEngine();
  // The source's page is detected in each file ("auto").
  bool detect_source = false;
  LineEnds line_ends = LineEnds::kCrLf;
  ResultPlace place = ResultPlace::kBeside;
  std::string_view prefix = {};
  bool keep_date = false;
  // Files that a guard would pass over are converted all the same.
  bool force = false;
  bool follow_symlinks = false;
  bool dry_run = false;
};

// The page the source is read in: the chosen one (kAutoCodePage when it is
// detected), else the system's.
unsigned SourcePageOf(const FileOptions& options);
