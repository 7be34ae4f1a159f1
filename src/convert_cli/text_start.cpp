#include "convert_cli/text_start.h"

#include <string>

#include "conversion/line_ends.h"
#include "detection/text_detection.h"
#include "platform/code_page_tables/byte_order_marks.h"
#include "platform/code_page_tables/unicode_transcoder.h"

namespace {

// UTF-16 or UTF-32 as UTF-8, its mark left out; a character the end cuts
// short is left out too.
std::string DecodedStart(std::string_view start, unsigned page, bool byte_order_open) {
  const platform::UnicodeSourceForm form =
      platform::ReadUnicodeSourceAs(page, byte_order_open, start);
  platform::UnicodeToUtf8 decoder(form.page);
  const std::string_view units = start.substr(form.mark_length);
  std::string text(platform::UnicodeToUtf8::MaxOutput(units.size()), '\0');
  text.resize(decoder.Decode(units, text.data()));
  return text;
}

}  // namespace

bool LooksBinaryIn(std::string_view start, unsigned page, bool byte_order_open) {
  if (!platform::IsUnicodePage(page)) return LooksBinary(start);
  return LooksBinary(DecodedStart(start, page, byte_order_open));
}

namespace {

// UTF-16 and UTF-32 are looked at in the byte order they are read in.
unsigned PageAsRead(std::string_view start, unsigned page, bool byte_order_open) {
  if (!platform::IsUnicodePage(page)) return page;
  return platform::ReadUnicodeSourceAs(page, byte_order_open, start).page;
}

}  // namespace

bool EndsLinesWithCrAloneIn(std::string_view start, unsigned page, bool byte_order_open) {
  return EndsLinesWithCrAlone(start, PageAsRead(start, page, byte_order_open));
}

bool HoldsLfIn(std::string_view start, unsigned page, bool byte_order_open) {
  return HoldsLf(start, PageAsRead(start, page, byte_order_open));
}
