#pragma once

#include <string>
#include <string_view>

// `name` as it may be shown among the program's own lines: control
// characters (an escape sequence, a newline, a CR) are written as \xHH, so
// that a file named to look like "Work complete" or to move the cursor
// shows as what it is.
std::string PrintableName(std::string_view name);
