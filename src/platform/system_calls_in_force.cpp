#include "platform/system_calls_in_force.h"

#include <atomic>

namespace platform {
namespace {

// Set when the program is loaded, so that no call finds it unset. Every
// table is constant data, so a thread that sees a new pointer needs nothing
// else published with it: a relaxed load serves.
constinit std::atomic<const SystemCalls*> g_calls{&kSystemsCalls};

}  // namespace

const SystemCalls& Calls() { return *g_calls.load(std::memory_order_relaxed); }
const SystemCalls& TheSystemsCalls() { return kSystemsCalls; }
void UseCalls(const SystemCalls& calls) { g_calls.store(&calls); }

}  // namespace platform
