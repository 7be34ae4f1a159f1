#pragma once

#include <string>
#include <vector>

namespace platform {

// Whether `*` and `?` in an argument name the files they match, as Windows
// programs expand them themselves (cmd.exe passes them on as they stand):
// each name as its folder lists it, after the pattern's folder as typed, in
// the order of the names. A quoted argument, or one that matches nothing,
// stays as it is. On Linux the shell has expanded them already.
enum class Wildcards { kKept, kExpanded };

// The program's arguments after its name, in UTF-8: on Windows as the system
// passed them, in UTF-16, whatever the ANSI code page could hold of them.
std::vector<std::string> ProgramArguments(int argc, char** argv, Wildcards wildcards);

}  // namespace platform
