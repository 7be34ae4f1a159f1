#pragma once

#include <functional>
#include <string_view>

#include "platform/os_error.h"

namespace platform {

// The replacements that stand under a temporary name, not yet put in place,
// kept where a signal handler can read them at any moment: it neither
// allocates nor takes a lock. Any number may be pending at once.
//
// A name is known before the call that makes it starts, so that an
// interrupt at any instant, even as that call returns, deletes it; the
// handler waits for another thread's call still under way.

// Makes `name` in `folder` by calling `make`, the name known to the handler
// throughout; once made, `*remembered` is for ForgetUnfinished. Once an
// interrupt is being handled, no thread makes another: it waits for its end.
OsError MakeUnfinished(int folder, std::string_view name, const std::function<OsError()>& make,
                       void** remembered);

// The name has been put in place or removed: the handler leaves it alone.
void ForgetUnfinished(void* remembered);

// Deletes them all; safe to call from a signal handler, and only from one:
// no thread makes a name afterwards. False where another handler, in
// another thread, is doing it already: this one must return and let it, as
// that one may be waiting for this thread's call to return.
bool DeleteUnfinished();

}  // namespace platform
