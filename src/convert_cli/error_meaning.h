#pragma once

#include <string>

#include "platform/os_error.h"

// The message for a failure code with what it means in plain words where the
// message alone is only a number: "I/O error 112 (the disk is full).", with
// the full stop the bare message gets where it is shown. The window keeps
// the bare message.
std::string MessageWithMeaning(platform::OsError code);
