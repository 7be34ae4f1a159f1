#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// How many of `bytes` form UTF-8 characters (valid or not) whatever bytes
// follow: all but a last sequence still short of the bytes its first byte
// announces. A decoder never joins bytes across an ASCII or a first byte, so
// text may be cut before either and recoded in parts.
std::size_t WholeUtf8Characters(std::string_view bytes);

// How many characters valid UTF-8 `text` holds: its bytes that are not
// continuation bytes.
std::size_t CountUtf8Characters(std::string_view text);

}  // namespace platform
