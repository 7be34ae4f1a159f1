#include "detection/iso2022jp_reading.h"

#include <array>

#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/own_codecs.h"

namespace {

constexpr unsigned kJisPage = platform::kIso2022JpCodePage;
constexpr unsigned kJisKanaByEscapePage = platform::kIso2022JpKanaByEscapeCodePage;
constexpr unsigned kJisKanaByShiftPage = platform::kIso2022JpKanaByShiftCodePage;

// The sequences that switch to a set of Japanese's own: JIS X 0208 (1978,
// 1983), JIS X 0212, half-width katakana, JIS-Roman. ESC ( B alone says
// nothing: terminals write it too, to switch back to ASCII.
constexpr std::array<std::string_view, 5> kJapaneseEscapes = {"\x1B$B", "\x1B$@", "\x1B$(D",
                                                              "\x1B(I", "\x1B(J"};
constexpr std::string_view kKanaEscape = "\x1B(I";
constexpr char kShiftOut = 0x0E;

bool SwitchesToJapanese(std::string_view bytes) {
  for (std::string_view escape : kJapaneseEscapes) {
    if (bytes.find(escape) != std::string_view::npos) return true;
  }
  return false;
}

unsigned PageOf(std::string_view bytes) {
  if (bytes.find(kShiftOut) != std::string_view::npos) return kJisKanaByShiftPage;
  if (bytes.find(kKanaEscape) != std::string_view::npos) return kJisKanaByEscapePage;
  return kJisPage;
}

// As the double-byte pages allow: a few odd characters among many, as a
// damaged or badly joined file has.
bool TooManyOdd(std::size_t odd, std::size_t characters) { return odd > 4 + characters / 16; }

}  // namespace

Iso2022JpReading ReadAsIso2022Jp(std::string_view bytes) {
  Iso2022JpReading reading;
  if (!SwitchesToJapanese(bytes)) return reading;
  const platform::OwnCodec& codec = *platform::OwnCodecOf(kJisPage);
  unsigned char mode = 0;
  // A last character or escape sequence cut short says nothing.
  const std::string_view whole = bytes.substr(0, codec.WholeCharacters(bytes, 0));
  for (std::size_t at = 0; at < whole.size();) {
    const platform::OwnCharacter character = codec.Decode(whole.substr(at), mode);
    at += character.length;
    if (!character.valid) {
      ++reading.odd;
    } else if (character.code_point != platform::kNoCharacter && character.code_point >= 0x80) {
      ++reading.characters;
    }
  }
  if (!TooManyOdd(reading.odd, reading.characters)) reading.page = PageOf(bytes);
  return reading;
}
