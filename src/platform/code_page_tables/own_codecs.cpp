#include "platform/code_page_tables/own_codecs.h"

#include "platform/code_page_tables/own_codec_base.h"

namespace platform {

const OwnCodec* OwnCodecOf(unsigned page) {
  switch (page) {
    case 1200:
      return &Utf16LeCodec();
    case 1201:
      return &Utf16BeCodec();
    case 12000:
      return &Utf32LeCodec();
    case 12001:
      return &Utf32BeCodec();
    case 50220:
    case 50221:
    case 50222:
      return &Iso2022JpCodec(page);
    case 51932:
      return &EucJpCodec();
    case 54936:
      return &Gb18030Codec();
    default:
      return nullptr;
  }
}

}  // namespace platform
