#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first `limit` bytes of the file at `path`, or of standard input when
// `standard_input`, for a look at how it is written. Raises EInOutError,
// naming the file, when it cannot be read.
std::string ReadFileSample(std::string_view path, bool standard_input, std::size_t limit);
