#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/direction.h"
#include "conversion/line_ends.h"

inline constexpr const char* kProgramName = "trelvane-convert";

// Exit codes of trelvane-convert.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitConversionFailed = 1;
inline constexpr int kExitUsageError = 2;

// The line after a usage error, so that the error itself stays in view.
inline constexpr const char* kTryHelpText = "Try 'trelvane-convert --help' for more information.";

// The FILE that stands for the standard input and output, as in most filters.
inline constexpr const char* kStandardStreams = "-";

// The most files -j converts at once.
inline constexpr int kMostJobs = 64;

// A source page to be detected in each file: "auto" where a page is named.
inline constexpr unsigned kAutoCodePage = 0;

enum class CommandAction {
  kConvert,
  kDetect,
  kHelp,
  kVersion,
  kCodePages,
  kListCodePages,
  kUsageError
};

struct CommandLine {
  CommandAction action = CommandAction::kConvert;
  Direction direction = Direction::kOemToAnsi;
  std::vector<std::string> files;
  // Pages chosen in place of the system's OEM or ANSI page; the source's
  // side may be kAutoCodePage.
  std::optional<unsigned> oem_code_page;
  std::optional<unsigned> ansi_code_page;
  // Whether the name that chose the page leaves UTF-16's or UTF-32's byte
  // order open ("utf-16" rather than "utf-16le" or 1200).
  bool oem_byte_order_open = false;
  bool ansi_byte_order_open = false;
  bool strict = false;
  LineEnds line_ends = LineEnds::kCrLf;
  // Folders: their files are walked (-r); binary files converted all the
  // same; failed files passed over; nothing written, only said.
  bool recursive = false;
  bool force = false;
  bool keep_going = false;
  bool dry_run = false;
  // Results replace their sources, keeping owner, group and permissions;
  // results keep their sources' modification time; links to files are
  // followed to the file.
  bool in_place = false;
  bool keep_date = false;
  bool follow_symlinks = false;
  // Where results go, named as their sources, below it as below the folder
  // they were found in; empty for beside their sources.
  std::string output_folder;
  // How many files are converted at once (-j), in a run of several; 0 until
  // the command line is read, then one a core unless chosen.
  int jobs = 0;
  std::string error;  // what is wrong, for kUsageError
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsageText;
