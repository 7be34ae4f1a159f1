#include "platform/code_page_tables/byte_order_marks.h"

#include "platform/code_page_recoder.h"

namespace platform {

ByteOrderMark ByteOrderMarkOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) return {kUtf8CodePage, kUtf8ByteOrderMark.size()};
  if (bytes.starts_with(kUtf16LeByteOrderMark)) {
    return {kUtf16LeCodePage, kUtf16LeByteOrderMark.size()};
  }
  if (bytes.starts_with(kUtf16BeByteOrderMark)) {
    return {kUtf16BeCodePage, kUtf16BeByteOrderMark.size()};
  }
  return {};
}

}  // namespace platform
