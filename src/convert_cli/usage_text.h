#pragma once

#include <string>

// What --help prints: what the program does, a row for each option of the
// option table (options without a help text of their own named on the row
// above), and an example.
std::string UsageText();
