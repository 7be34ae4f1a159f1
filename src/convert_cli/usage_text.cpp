#include "convert_cli/usage_text.h"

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

}  // namespace

std::string UsageText() { return kUsageHead + OptionHelpRows() + kUsageTail; }
