#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/os_error.h"

// The test build's seam in the file, folder and replacement services: once
// FailOperation is called, every system call they make is counted, and the
// one picked fails with the code picked, the way the system would fail it.
// Tests fail each call of a conversion in turn this way, since the system
// alone fails only the few that a full disk or a missing file reach.
namespace platform::fault_injection {

// What a call does. kCreate makes a result (or a temporary name for it),
// kPutInPlace gives it its name, kRemove deletes one that is given up;
// kKeepAttributes gives a result its source's owner, permissions,
// attributes or date; kStatus asks what a file or name is; kList reads a
// folder's names; kMakeFolder makes a folder; kCloseQuietly closes what
// nothing was written to (a folder, a name only looked at), which loses
// nothing and so fails nothing either.
enum class FileOperation {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kClose,
  kPutInPlace,
  kRemove,
  kKeepAttributes,
  kStatus,
  kList,
  kMakeFolder,
  kCloseQuietly
};

// Starts counting afresh: the `fail_at`-th call from now (counted from 1)
// fails with `code`; 0 fails none.
void FailOperation(std::size_t fail_at, OsError code);

// Starts counting afresh, failing none: `action` runs once, just before the
// `at`-th call from now (counted from 1) is made, so that a test can act at
// a chosen point of a conversion (open the source to write as it is read,
// or as its result takes its name) and wait there for what it started.
void BeforeCall(std::size_t at, std::function<void()> action);

// Starts counting afresh: as the `call`-th call from now (counted from 1)
// returns, before its caller sees what it did, the thread that made it is
// interrupted by `signal_number` (on Windows, the program is ended as
// TerminateProcess ends it), as an interrupt landing at that very instant
// would be. 0 interrupts none. The calls succeed.
void InterruptAfter(std::size_t call, int signal_number);

// Windows: from now on an interrupt does not end the program from within:
// the call sets `event` and waits for another program to end this one, as
// Task Manager would. Ending itself, a program under Wine may keep a thread
// alive for good.
void AnnounceInterruptsTo(void* event);

// Linux: from now on the file system makes no unnamed file (O_TMPFILE), as
// some do not, and results are made under a temporary name from the start.
void RefuseUnnamedFiles(bool refuse);
bool UnnamedFilesRefused();

// The calls counted since, in order, the failed one included.
const std::vector<FileOperation>& Operations();

// Files and folders opened or created through the services and not closed yet.
std::size_t OpenFileCount();

// Counts `operation`; its failure code when it is the one picked. For the
// system's own table of calls in front of which the counting one stands.
OsError Count(FileOperation operation);
void CountOpened(OsError error);
// Passes `error` on, once the call has interrupted the program if it is the
// one picked.
OsError Returned(OsError error);
// The system's own way of interrupting the program; its own file.
void Interrupt(int signal_number);
void CountClosed();

// Puts the counting calls in front of the system's; the system's own file.
void UseCountingCalls();

}  // namespace platform::fault_injection
