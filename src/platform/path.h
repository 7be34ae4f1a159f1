#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Index of the first byte of the file name in `path`: just past the last
// folder delimiter, or 0 when the path has none.
std::size_t FileNameStart(std::string_view path);

// `folder` without a final folder separator, except where the separator is
// the root itself ("C:\", "/").
std::string FolderWithoutFinalDelimiter(std::string_view folder);

}  // namespace platform
