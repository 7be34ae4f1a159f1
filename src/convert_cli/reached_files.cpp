/*
 * Looks up and records in a single insertion while the run remembers, so asking twice about one
 * identified file reports it as reached.
 */
#include "convert_cli/reached_files.h"

#include "platform/path.h"

ResultTakenError::ResultTakenError(const std::string& result, const std::string& first_source)
    : std::runtime_error("its result " + result + " would replace that of " + first_source) {}

bool ReachedFiles::Again(const SourceFile& file) {
  if (!remember_ || !file.identity) return false;
  return !files_.emplace(file.identity->device, file.identity->index).second;
}

std::optional<std::string> ReachedFiles::ResultTakenBy(const SourceFile& file, ResultPlace place) {
  if (!remember_ || place != ResultPlace::kOutputFolder || file.standard_streams) {
    return std::nullopt;
  }
  // An entry already there is left as it is, so a third source with the same key is also told of
  // the first.
  const auto [where, first] =
      sources_of_results_.emplace(platform::NameAsMatched(file.below), file.path);
  if (first) return std::nullopt;
  return where->second;
}

void ReachedFiles::Result(const std::optional<platform::FileIdentity>& result) {
  // Goes into the set Again reads, so a result the walk meets later counts as reached.
  if (remember_ && result) files_.emplace(result->device, result->index);
}
