#pragma once

#include <string>
#include <string_view>

// The text an error box shows for an exception's message: a full stop is
// appended unless the message is empty or already ends in punctuation that
// sorts at or before ".".
std::string ErrorBoxText(std::string_view message);
