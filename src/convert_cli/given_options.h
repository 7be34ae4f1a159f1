#pragma once

#include <optional>
#include <string>

#include "conversion/direction.h"
#include "conversion/line_ends.h"
#include "convert_cli/run_plan.h"

// A page named by one option, and whether the name leaves UTF-16's or
// UTF-32's byte order open ("utf-16" rather than "utf-16le" or 1200).
struct GivenPage {
  std::optional<unsigned> page;
  bool byte_order_open = false;
};

// What the options say each on its own, as the parser reads them in turn;
// once all are read they are checked against each other and made into the
// run's plan (PlanFrom).
struct GivenOptions {
  std::optional<Direction> direction;
  // --help and --version answer at once, the rest unread; --code-pages and
  // --list-code-pages print what the rest chooses.
  std::optional<CommandAction> immediate;
  std::optional<CommandAction> printing;
  bool detect = false;
  GivenPage oem_code_page;
  GivenPage ansi_code_page;
  // The source's and the target's page, whichever side the direction makes
  // each.
  GivenPage from;
  GivenPage to;
  bool strict = false;
  LineEnds line_ends = LineEnds::kCrLf;
  bool recursive = false;
  bool force = false;
  bool keep_going = false;
  bool dry_run = false;
  bool in_place = false;
  bool keep_date = false;
  bool follow_symlinks = false;
  std::string output_folder;
  int jobs = 0;  // 0 until chosen
};

// The plan for `action` on `files` from the options, once --from and --to
// are placed on their sides.
RunPlan PlanFrom(const GivenOptions& given, CommandAction action, std::vector<std::string> files);
