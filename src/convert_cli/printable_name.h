#pragma once

#include <string>
#include <string_view>

// `text` as it may be shown among the program's own lines: every control
// character is written as \xHH, one for each of its bytes, so that a file
// named to look like "Work complete" or to move the cursor shows as what it
// is. Those are the C0 controls (an escape sequence, a newline, a CR), DEL
// and the C1 controls, both as UTF-8 (U+0080 to U+009F, two bytes) and as
// the bytes 0x80 to 0x9F outside a UTF-8 character, which a terminal that
// reads 8-bit text takes as CSI and the like. Other bytes are kept, valid
// UTF-8 or not: a name in the locale's 8-bit page shows as it would in ls.
std::string PrintableName(std::string_view text);
