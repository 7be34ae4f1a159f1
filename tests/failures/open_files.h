#pragma once

#include <string>

// What the system itself counts of this process's open files, as text to
// compare before and after a conversion: a file left open shows as a change.
std::string OpenFilesAsTheSystemCounts();
