/*
 * Hands out views of the generated tables, which the include puts in the unnamed namespace, out of
 * other code's reach.
 */
#include "platform/code_page_tables/own_codec_tables.h"

namespace platform {
namespace {

#include "platform/code_page_tables/own_codec_tables.inc"

}  // namespace

const Gb18030Tables& Gb18030TablesOf() {
  static const Gb18030Tables tables{kGb18030Pairs, kGb18030FourByteRuns, kGb18030FourByteBmpCodes,
                                    kGb18030EncodedOtherwise};
  return tables;
}

const EucJpTables& EucJpTablesOf() {
  static const EucJpTables tables{kJisX0208, kJisX0212, kEucJpEncodedOtherwise};
  return tables;
}

std::span<const char16_t, 63> FullWidthKana() {
  // 63 is 0xFF9F - 0xFF61 + 1; an array of another length would not compile.
  return std::span<const char16_t, 63>(kFullWidthKana);
}

}  // namespace platform
