#include "platform/code_page_tables/code_page_tables.h"

namespace platform {

// Placeholder until the locale table lands.
CodePagePair CodePagesForLocale(std::string_view) { return {437, 1252}; }

}  // namespace platform
