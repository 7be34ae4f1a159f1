#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "convert_cli/file_options.h"
#include "convert_cli/source_file.h"
#include "platform/file.h"

// Raised for a second source whose result would go where the result of an
// earlier one of the run went: the first result stays.
class ResultTakenError : public std::runtime_error {
 public:
  ResultTakenError(const std::string& result, const std::string& first_source);
};

// What a run has reached: every source by what it is, not by the path that
// led to it, and every result it put in place, so that no file is converted
// twice, whether named twice, named and found in a folder, reached through a
// link or as a result converted in place; and in an output folder, which
// source each result there is of. Looked at in the walk's order, so that a
// run goes the same way however many files it converts at once. A run of
// one FILE that follows no link reaches each place once, and remembers
// nothing: its memory stays that of the walk however large the tree. Else
// it holds some 60 bytes a file reached (and its path below the output
// folder).
class ReachedFiles {
 public:
  // Whether anything need be remembered: `files` given, links followed.
  ReachedFiles(std::size_t files, bool follow_symlinks) : remember_(files > 1 || follow_symlinks) {}

  // Whether `file` was reached before, as a source or as a result; it is
  // reached now.
  bool Again(const SourceFile& file);
  // The earlier source whose result `file`'s would replace in the output
  // folder, if any; else `file`'s result goes there from now on.
  std::optional<std::string> ResultTakenBy(const SourceFile& file, ResultPlace place);
  // A result put in place.
  void Result(const std::optional<platform::FileIdentity>& result);

 private:
  bool remember_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> files_;
  std::map<std::string, std::string> sources_of_results_;
};
