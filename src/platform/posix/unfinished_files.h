#pragma once

#include <string_view>

namespace platform {

// The replacements that stand under a temporary name, not yet put in place,
// kept where a signal handler can read them at any moment: it neither
// allocates nor takes a lock. Any number may be pending at once.
// Remember returns what Forget takes.
void* RememberUnfinished(int folder, std::string_view name);
void ForgetUnfinished(void* remembered);

// Deletes them all; safe to call from a signal handler.
void DeleteUnfinished();

}  // namespace platform
