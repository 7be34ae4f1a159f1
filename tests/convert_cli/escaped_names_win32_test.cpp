// Names read from a folder on Windows, in UTF-16, show escaped as names
// typed do. Windows refuses C0 controls in a name, so only the others are
// met there. Wine holds such names in a UTF-8 locale only.
#include <fstream>
#include <string>

#include "escaped_names.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace {

TEST(EscapedNames, NamesFoundInAFolderShowEscaped) {
  for (const EscapedName& name : kEscapedNames) {
    if (!name.windows_name) continue;
    TempFolder folder;
    const std::u8string raw(name.raw.begin(), name.raw.end());
    std::ofstream(folder.Path() / raw) << "one\n";
    const Outcome outcome = RunCommand({"-r", "--dry-run", folder.File("")});
    ExpectShownEscaped(outcome.out, name, " -> ");
  }
}

}  // namespace
