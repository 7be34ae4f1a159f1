#include "platform/arguments.h"

namespace platform {

// Names are bytes on Linux, in whatever encoding they were made.
std::vector<std::string> ProgramArguments(int argc, char** argv, Wildcards /*wildcards*/) {
  return {argv + 1, argv + argc};
}

}  // namespace platform
