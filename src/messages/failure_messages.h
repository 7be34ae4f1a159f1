#pragma once

#include <string>
#include <string_view>

#include "platform/os_error.h"

// Every text a failure is told in is made here, for the window and for
// trelvane-convert alike, from the platform's one table of error codes.

// The message users see for a failure code, without a final full stop: the
// runtime's words for the common failures, the bare number for the rest.
std::string IoErrorMessage(platform::OsError code);

// The message for a failure code with what it means in plain words where the
// message alone is only a number: "I/O error 112 (the disk is full).", with
// the full stop the bare message gets where it is shown. The window keeps
// the bare message.
std::string MessageWithMeaning(platform::OsError code);

// The text an error box shows for an exception's message: a full stop is
// appended unless the message is empty or already ends in punctuation that
// sorts at or before ".".
std::string ErrorBoxText(std::string_view message);

// What trelvane-convert says of a failure with `code`: the message with its
// meaning, ended as an error box ends it.
std::string FailureText(platform::OsError code);
