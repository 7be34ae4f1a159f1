/*
 * Finds a page's codec by calling the maker in its catalogue row; without either, gives nullptr.
 */
#include "platform/code_page_tables/own_codecs.h"

#include "platform/code_page_catalogue.h"

namespace platform {

const OwnCodec* OwnCodecOf(unsigned page) {
  const RecodableCodePage* row = RecodableCodePageRow(page);
  return row != nullptr && row->own_codec != nullptr ? &row->own_codec(page) : nullptr;
}

}  // namespace platform
