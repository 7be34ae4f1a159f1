#pragma once

#include <exception>
#include <string>

#include "convert_cli/report.h"
#include "platform/os_error.h"

// A failure as the report hears it, its message made by the messages shared
// with the window (messages/failure_messages.h).

// A file operation on `file` failed with `code`.
FileFailure IoFailure(const std::string& file, platform::OsError code);

// What `failure`, raised while `path` was converted, is about: `path`, or the
// result an EInOutError names.
FileFailure FailureOf(const std::string& path, std::exception_ptr failure);
