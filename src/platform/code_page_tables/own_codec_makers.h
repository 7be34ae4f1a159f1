#pragma once

// Each own codec, made once: the makers the catalogue's rows name (see
// OwnCodecMaker). Each takes the page its row is for, which only
// ISO-2022-JP's, maker of three pages, needs.

#include "platform/code_page_catalogue.h"

namespace platform {

const OwnCodec& Utf16LeCodec(unsigned page);
const OwnCodec& Utf16BeCodec(unsigned page);
const OwnCodec& Utf32LeCodec(unsigned page);
const OwnCodec& Utf32BeCodec(unsigned page);
const OwnCodec& Gb18030Codec(unsigned page);
const OwnCodec& EucJpCodec(unsigned page);
const OwnCodec& Iso2022JpCodec(unsigned page);

}  // namespace platform
