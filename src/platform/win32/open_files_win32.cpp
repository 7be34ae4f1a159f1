#include "platform/open_files.h"

namespace platform {
namespace {

// Windows gives a process some sixteen million handles, and the program's
// files are handles, not the C runtime's descriptors: a run never comes near.
constexpr std::size_t kHandlesLeft = std::size_t{1} << 24;

}  // namespace

void RaiseOpenFileLimit() {}

std::size_t OpenFilesLeft() { return kHandlesLeft; }

}  // namespace platform
