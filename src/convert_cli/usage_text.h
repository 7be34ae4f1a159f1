#pragma once

#include <string>

// What --help prints: what the program does, a row for each option of the
// option table, and an example.
std::string UsageText();
