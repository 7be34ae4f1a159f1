#include "platform/leftover.h"

namespace platform {

// A Windows program's unfinished result goes with its handle, even when the
// program is ended outright: one found is no leftover of a killed run, and
// is only named.
OsError RemoveLeftover(FolderHandle /*folder*/, std::string_view /*name*/,
                       std::int64_t /*quiet_seconds*/, Leftover* outcome) {
  *outcome = Leftover::kNotOwn;
  return kSuccess;
}

}  // namespace platform
