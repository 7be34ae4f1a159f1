#pragma once

#include <cstddef>

namespace platform {

// Lets the program open as many files as the system allows it: the soft
// limit is raised to the hard one. Debian keeps the soft limit at 1,024 for
// programs that watch descriptors with select(), which this one does not.
void RaiseOpenFileLimit();

// How many more files the program may open now, as far as the system can
// tell: what a run holds open at once is bounded by it.
std::size_t OpenFilesLeft();

}  // namespace platform
