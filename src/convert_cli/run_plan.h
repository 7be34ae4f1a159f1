#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert_cli/file_options.h"
#include "convert_cli/tree_walk.h"
#include "platform/code_page.h"

enum class CommandAction {
  kConvert,
  kDetect,
  kHelp,
  kVersion,
  kCodePages,
  kListCodePages,
  kUsageError
};

// How the run's lines are printed. Today there is one form; a quieter, a
// more talkative or a machine-read one would be chosen here.
enum class ReportForm { kText };

// Pages the user named in place of the system's OEM or ANSI page, each on
// its side whichever option named it; the source's side may be
// kAutoCodePage.
struct NamedPages {
  std::optional<unsigned> oem;
  std::optional<unsigned> ansi;
};

// Everything the command line asks for, read once by the parser: what runs
// after it reads this and never the arguments. Each fact is kept once:
// --recursive is the walk's rule, --dry-run and --follow-symlinks are every
// file's options (the walk gets its link rule from the same option).
struct RunPlan {
  CommandAction action = CommandAction::kConvert;
  std::string error;  // what is wrong, for kUsageError
  std::vector<std::string> files;
  NamedPages pages;
  // What every file gets.
  FileOptions file;
  // The walk's rules as the command line makes them for the action; the run
  // adds what only it knows: the output folder's identity, and how many
  // folders the walk may keep open.
  WalkRules walk;
  // The run's own settings: failed files passed over; how many files are
  // converted at once (one a core unless chosen); where results go, named
  // as their sources, empty for beside their sources or in place.
  bool keep_going = false;
  int jobs = 0;
  std::string output_folder;
  ReportForm report = ReportForm::kText;

  // The system's pair with the named pages in place: the pages a file is
  // converted between, detected against, and that --code-pages prints.
  platform::CodePagePair PagesInEffect() const;
};
