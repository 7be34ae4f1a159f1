#pragma once

// What CodePageRecoder keeps for a pair that one of its own codecs takes part
// in; for the sources of each system's recoder, which own it.

#include <memory>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/own_codecs.h"

namespace platform {

// The text goes through UTF-8: from the source by its own codec or by the
// system's recoder, and on to the target likewise. A side that is UTF-8
// itself needs neither.
struct CodePageRecoder::OwnPages {
  const OwnCodec* from_codec = nullptr;
  const OwnCodec* to_codec = nullptr;
  std::unique_ptr<const CodePageRecoder> to_utf8;    // a system source's
  std::unique_ptr<const CodePageRecoder> from_utf8;  // a system target's
};

}  // namespace platform
