#pragma once

namespace platform {

// Each system's table of the calls its file, folder and replacement services
// make: posix/system_calls.h and win32/system_calls.h define it. Every table
// of it, the system's own and the fault injection's counting one, names each
// call by its member (designated initializers), so that two calls of the same
// type, such as close and close_quietly, cannot swap places unseen.
struct SystemCalls;

// The system's own table, which its source defines.
extern const SystemCalls kSystemsCalls;

// The table in force: the system's own unless a test has put in its own
// (fault_injection/file_faults.h). Which table is in force is the same
// question on every system, so it is answered once, here.
const SystemCalls& Calls();
const SystemCalls& TheSystemsCalls();
void UseCalls(const SystemCalls& calls);

}  // namespace platform
