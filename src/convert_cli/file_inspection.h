#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "convert_cli/file_options.h"
#include "convert_cli/skip_reason.h"
#include "detection/text_detection.h"
#include "platform/code_page.h"

// How a source comes, as far as looking at its start goes.
enum class SourceKind {
  // The program's standard input: never passed over, so that what would be
  // is refused instead, and the run fails with nothing written.
  kStandardInput,
  // A FIFO or a device named: read as it comes, never waited on for more
  // than its text needs, and never passed over.
  kStream,
  // A regular file, whose size is known as it is opened.
  kDiskFile,
};

// What the inspection knows of a source besides its first bytes and the
// options every file gets.
struct SourceLook {
  SourceKind kind = SourceKind::kDiskFile;
  // A disk file's size as it was opened.
  std::uint64_t size = 0;
  // The system's pair: the pages a source is read in where none is chosen.
  platform::CodePagePair system = {};
  // The pages a detected page is preferred among, where several read the
  // text alike (see DetectText).
  platform::CodePagePair ranking = {};
};

// How much of a source's start is read ahead for the inspection.
struct SampleNeed {
  // At most this many bytes, fewer at the end; none where nothing is looked at.
  std::size_t limit = 0;
  // Where only its line ends are looked at, the read stops once at least
  // `least` bytes are in and an LF shows among them, read in `page`.
  bool until_lf = false;
  std::size_t least = 0;
  unsigned page = 0;
  bool byte_order_open = false;
};

SampleNeed SampleNeeded(const FileOptions& options, const SourceLook& look);
// Whether the bytes read so far are enough.
bool SampleIsEnough(const SampleNeed& need, std::string_view start);

// What the inspection makes of a file that is to be converted.
struct FilePlan {
  // The options' choice, with the page detected in place where it is.
  std::optional<CodePageChoice> choice = {};
  // How the source is read, where its page was detected: the note's words.
  std::string read_as = {};
  // Its lines end with CR alone, as on the classic Mac OS.
  bool ends_lines_with_cr = false;
};

struct Inspection {
  // What detection made of the sample, where the source's page is detected.
  std::optional<TextDetection> detection = {};
  // Passed over, and why.
  std::optional<SkipReason> skip = {};
  // Not converted, and the run fails: the words of the UnsupportedTextError.
  std::optional<std::string> refusal = {};
  // Where neither: how the file is converted.
  FilePlan plan = {};
};

// From a source's first bytes (as SampleNeeded asked) and the options to a
// skip, a refusal or a plan: a file that is no text of the source's page is
// passed over, a page to detect is detected, and the line ends are looked
// at, unless they are kept as they come. Reads no file and asks no system.
Inspection InspectSource(std::string_view sample, const FileOptions& options,
                         const SourceLook& look);
