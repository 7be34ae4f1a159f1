#pragma once

#include <string>

// Why a file is passed over: it is named, and counted as skipped in the
// summary. Most say it is no file to convert; a guard says the file was left
// alone so that nothing is lost on a guess, and makes the run end with exit
// status 1 so that scripts notice.
struct SkipReason {
  // What kind of file it is, or what the guard found: the summary counts
  // files by it.
  std::string text;
  bool guard = false;
  // What this file shows of it, and how to convert it all the same.
  std::string detail = {};
};
