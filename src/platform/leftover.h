#pragma once

#include <cstdint>
#include <string_view>

#include "platform/folder.h"
#include "platform/os_error.h"

namespace platform {

// What became of a file under a temporary name (IsTemporaryName) that a run
// met in a folder: one that a run killed outright left behind, in the
// instant its result stood under that name, or one a run still writes.
enum class Leftover {
  // The user's own plain file, of no other name, unchanged for the time
  // asked: no run writes it any more, and it was removed.
  kRemoved,
  // The same, but changed lately: a run may be writing it still; left.
  kRecent,
  // Anything else (another user's file, one with other names, a link, a
  // folder; on Windows, whose program deletes its own as it ends, every
  // one): not known to be a leftover of the user's; left.
  kNotOwn,
};

// Removes `name` in `folder` where it is a leftover of the user's whose
// status has not changed for `quiet_seconds`, reaching it through `folder`
// alone. Another user who may write the folder can swap the name between
// the look and the removal; then it is their file under a name of the
// run's making that goes, as it would were they to remove it themselves.
OsError RemoveLeftover(FolderHandle folder, std::string_view name, std::int64_t quiet_seconds,
                       Leftover* outcome);

}  // namespace platform
