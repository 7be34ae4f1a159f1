#pragma once

#include <sys/stat.h>

#include "platform/file.h"

namespace platform {

// What the file service says of a file, from what the system says.
FileStatus FileStatusOf(const struct stat& status);

}  // namespace platform
