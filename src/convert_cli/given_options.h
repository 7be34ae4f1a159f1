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

// What the options say each on its own, as the parser reads them in turn.
// An option that is one field of the plan sets it in `plan` at once; the
// others are kept here until all are read, then checked against each other
// and worked into the plan (PlanFrom).
struct GivenOptions {
  RunPlan plan;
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
  bool in_place = false;
};

// The plan for `action` on `files` from the options, once --from and --to
// are placed on their sides.
RunPlan PlanFrom(GivenOptions given, CommandAction action, std::vector<std::string> files);
