#pragma once

namespace platform {

// The replacements written but not yet put in place, kept where a signal
// handler can read them at any moment without allocating.
void RememberUnfinished(const char* path);
void ForgetUnfinished(const char* path);

// Deletes them all; safe to call from a signal handler.
void DeleteUnfinished();

}  // namespace platform
