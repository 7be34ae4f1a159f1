#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/os_error.h"

namespace platform {

// The name, in the same folder, under which a file that is to take `name` is
// written first: one that says it is unfinished (hidden on Linux) and differs
// with `random`, and is never longer than `name` unless that is very short,
// so that it fits wherever `name` fits.
std::string TemporaryNameFor(std::string_view name, std::uint64_t random);

// Whether `name` has the form TemporaryNameFor gives: a file left by a run
// that was killed, never a file to convert.
bool IsTemporaryName(std::string_view name);

// Calls `create` with temporary names for `name` until one is not taken yet
// (it answers kErrorFileExists or kErrorAlreadyExists for a taken one), a
// hundred at most; returns its answer, the name it took in `*taken`. The
// numbers come from a generator seeded once a run, so a name costs no system
// call, and another program cannot easily guess the next; a name guessed all
// the same only costs another try.
OsError CreateUnderTemporaryName(std::string_view name,
                                 const std::function<OsError(const std::string&)>& create,
                                 std::string* taken);

// Whether a result of this run stands under `name` now, as CreateUnderTemporaryName
// made it: a folder read meanwhile meets the run's own work, no leftover.
bool IsOwnTemporaryName(std::string_view name);

// The result made under `name` took its final name or was removed.
void ReleaseTemporaryName(std::string_view name);

}  // namespace platform
