#include "convert_cli/option_suggestion.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "convert_cli/option_table.h"

namespace {

constexpr std::string_view kLongPrefix = "--";
constexpr std::size_t kMostEdits = 2;

// The fewest letters added, dropped or changed that make `from` `to`.
std::size_t EditDistance(std::string_view from, std::string_view to) {
  std::vector<std::size_t> row(to.size() + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t changed = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({changed, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row.back();
}

// The long names `matches` takes.
template <class Matches>
std::vector<std::string_view> NamesThat(Matches matches) {
  std::vector<std::string_view> found;
  for (const OptionRow& option : OptionTable()) {
    if (matches(std::string_view(option.long_name))) found.emplace_back(option.long_name);
  }
  return found;
}

// Lower-case letters, digits and hyphens, as every long name is: a control
// character or a byte of some other script is no slip of the finger.
bool IsWrittenAsAName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string OnlyOne(const std::vector<std::string_view>& names) {
  return names.size() == 1 ? std::string(names.front()) : std::string();
}

}  // namespace

// A word of one letter is within two edits of every short name ("--to"): the
// typed name must keep at least one letter of the one suggested. A name that begins
// several ("--keep") is as likely any of them, so no near name is offered. A
// known name ("--strict=1") is no mistype: its value is what is wrong.
std::string SuggestedOption(std::string_view argument) {
  if (!argument.starts_with(kLongPrefix)) return {};
  const std::string_view name = argument.substr(0, argument.find('='));
  const std::size_t typed = name.size() - kLongPrefix.size();
  if (typed == 0 || !IsWrittenAsAName(name)) return {};
  const std::vector<std::string_view> prefixed =
      NamesThat([name](std::string_view long_name) { return long_name.starts_with(name); });
  const bool known = std::find(prefixed.begin(), prefixed.end(), name) != prefixed.end();
  if (known) return {};
  if (!prefixed.empty()) return OnlyOne(prefixed);
  return OnlyOne(NamesThat([name, typed](std::string_view long_name) {
    const std::size_t edits = EditDistance(name, long_name);
    return edits <= kMostEdits && edits < typed;
  }));
}
