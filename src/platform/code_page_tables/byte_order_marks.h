#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The marks a Unicode text may begin with, the one place that knows them.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";

// Windows' numbers for UTF-16, little- and big-endian.
inline constexpr unsigned kUtf16LeCodePage = 1200;
inline constexpr unsigned kUtf16BeCodePage = 1201;

struct ByteOrderMark {
  unsigned page = 0;  // 65001, 1200 or 1201; 0 where `bytes` begin with none
  std::size_t length = 0;
};

// The mark `bytes` begin with, if any.
ByteOrderMark ByteOrderMarkOf(std::string_view bytes);

}  // namespace platform
