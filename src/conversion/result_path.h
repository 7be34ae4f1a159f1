#pragma once

#include <string>
#include <string_view>

// The path of the converted file: `prefix` put in front of the source's file
// name, in the source's own folder.
std::string ResultPath(std::string_view source_path, std::string_view prefix);
