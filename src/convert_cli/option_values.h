#pragma once

#include <string>
#include <string_view>

#include "convert_cli/option_table.h"

// How the options' values are read into what the options say: each returns
// what is wrong, or nothing.

// The modes of --line-ends, in the order of LineEnds.
inline constexpr const char* kLineEndNames[] = {"crlf", "lf", "cr", "keep"};

// A direction given twice in different ways is refused rather than guessed.
std::string ChooseDirection(GivenOptions& given, Direction direction);

// A page as a user names it: its number, a usual name, or "auto". The same
// page twice is harmless; two different ones are refused. The last name
// given says whether the byte order is open.
std::string ChoosePage(GivenPage& given, std::string_view option, const std::string& value);

std::string ChooseLineEnds(GivenOptions& given, const OptionUse& use);
std::string ChooseOutputFolder(GivenOptions& given, const OptionUse& use);

// Each file under way holds a few descriptors open, so that the number
// stays well inside their usual limit.
std::string ChooseJobs(GivenOptions& given, const OptionUse& use);
