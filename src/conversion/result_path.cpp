/*
 * Splits the source path at its file name and joins the halves around the prefix.
 */
#include "conversion/result_path.h"

#include "platform/path.h"

std::string ResultPath(std::string_view source_path, std::string_view prefix) {
  std::size_t name_start = platform::FileNameStart(source_path);
  // Empty when the name starts at 0, so the result then begins with the prefix.
  std::string result(source_path.substr(0, name_start));
  result += prefix;
  result += source_path.substr(name_start);
  return result;
}
