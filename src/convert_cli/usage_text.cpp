/*
 * Builds the help text afresh on each call, setting rows made from the option table between a
 * fixed head and tail.
 */
#include "convert_cli/usage_text.h"

#include <cstddef>
#include <span>

#include "convert_cli/option_table.h"

namespace {

constexpr const char* kUsageHead =
    "usage: trelvane-convert [OPTION]... FILE...\n"
    "Converts each text FILE between the OEM (console) and ANSI code pages and\n"
    "writes the result beside it as ANSI_name or OEM_name, with CR LF line ends.\n"
    "A FILE of - is standard input, converted to standard output.\n"
    "\n";

constexpr const char* kUsageTail =
    "\n"
    "Every DOS file under old/ to UTF-8, in place:\n"
    "  trelvane-convert -r --in-place -f cp866 -t utf-8 old/\n"
    "The whole story, what is passed over and what fails: man trelvane-convert\n";

// The names' column of a help row, wide enough for the widest names.
constexpr std::size_t kNamesWidth = 31;

std::string HelpRow(const std::string& names, const char* help) {
  std::string row = "  " + names;
  if (*help == '\0') return row + "\n";
  // Names of 10 characters get 21 blanks, so the help starts after 33 columns, indent included;
  // names of 31 or more get one blank and push it right.
  row.append(names.size() < kNamesWidth ? kNamesWidth - names.size() : 1, ' ');
  return row + help + "\n";
}

// An option without a help text of its own is named on the row above.
std::string OptionHelpRows() {
  const std::span<const OptionRow> options = OptionTable();
  std::string rows;
  // No increment here: the inner loop moves `option` on, past at least one entry each time.
  for (auto option = options.begin(); option != options.end();) {
    std::string names = OptionNames(*option);
    // Null only if the table's first option has no help, which HelpRow would dereference; an empty
    // text instead gives a row of names alone.
    const char* help = option->help;
    for (++option; option != options.end() && !option->help; ++option) {
      names.append(", ").append(OptionNames(*option));
    }
    rows += HelpRow(names, help);
  }
  return rows;
}

}  // namespace

std::string UsageText() { return kUsageHead + OptionHelpRows() + kUsageTail; }
