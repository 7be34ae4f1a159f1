#include "platform/temporary_name.h"

#include <algorithm>

#include "platform/path.h"

namespace platform {
namespace {

// A name shorter than this still gets four random digits: 65,536 names.
constexpr std::size_t kShortestName = 6;
// Sixteen random digits are more than any folder needs.
constexpr std::size_t kLongestName = 18;
// Hidden on Linux, and plainly not a finished result anywhere.
constexpr std::string_view kMark = ".~";

}  // namespace

std::string TemporaryPathFor(std::string_view path, std::uint64_t random) {
  const std::size_t name_start = FileNameStart(path);
  const std::size_t length =
      std::clamp(path.size() - name_start, kShortestName, kLongestName) - kMark.size();
  std::string temporary(path.substr(0, name_start));
  temporary += kMark;
  for (std::size_t i = 0; i < length; ++i, random >>= 4) {
    temporary += "0123456789abcdef"[random & 0xF];
  }
  return temporary;
}

}  // namespace platform
