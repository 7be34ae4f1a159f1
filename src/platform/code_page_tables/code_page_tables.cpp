#include "platform/code_page_tables/code_page_tables.h"

namespace platform {

// Placeholder until the generated tables land: translates nothing.
const CodePageTable* FindCodePageTable(CodePagePair) { return nullptr; }

}  // namespace platform
