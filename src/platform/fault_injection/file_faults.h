#pragma once

#include <cstddef>
#include <vector>

#include "platform/os_error.h"

// The test build of the file service: every file operation is counted, and
// the one picked fails with the code picked, the way the system would fail
// it. Tests fail each operation of a conversion in turn this way, since the
// system alone fails only the few that a full disk or a missing file reach.
namespace platform::fault_injection {

// kCreate is the making of a result, kPutInPlace its taking the result's
// name, kRemove the deleting of one that is given up.
// kKeepAttributes gives a result its source's owner, permissions or date.
enum class FileOperation {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kClose,
  kPutInPlace,
  kRemove,
  kKeepAttributes
};

// Starts counting afresh: the `fail_at`-th operation from now (counted from
// 1) fails with `code`; 0 fails none.
void FailOperation(std::size_t fail_at, OsError code);

// The operations counted since, in order, the failed one included.
const std::vector<FileOperation>& Operations();

// Files opened or created through the service and not closed yet.
std::size_t OpenFileCount();

}  // namespace platform::fault_injection
