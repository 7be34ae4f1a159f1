// The detector's readers of UTF-8 and ISO-2022-JP agree with the decoders
// the conversion uses, whole and in pieces: ReadAsUtf8 finds the very
// sequences DecodeUtf8Character does, and odd bytes exactly where it finds
// invalid ones, up to the last sequence the end cuts short; ReadAsIso2022Jp
// counts the characters and odd bytes that the codec, handed the bytes in
// pieces cut anywhere, decodes. The UTF-8 decoder itself gives the same
// units in pieces as whole.
//
// Input: the cuts (see FuzzInput::Cuts), then the bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "detection/iso2022jp_reading.h"
#include "detection/utf8_reading.h"
#include "fuzz_input.h"
#include "platform/code_page_tables/own_codecs.h"
#include "platform/code_page_tables/utf8_codec.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace {

struct Counts {
  std::size_t characters = 0, odd = 0;
  bool operator==(const Counts&) const = default;
};

// The sequences of two to four bytes and the invalid groups in `bytes` up to
// a last sequence cut short.
Counts Utf8Counts(std::string_view bytes) {
  Counts counts;
  for (std::string_view rest = bytes.substr(0, platform::WholeUtf8Characters(bytes));
       !rest.empty();) {
    const platform::Utf8Character character = platform::DecodeUtf8Character(rest);
    if (character.code_point == platform::kNotACharacter) {
      ++counts.odd;
    } else if (character.length > 1) {
      ++counts.characters;
    }
    rest.remove_prefix(character.length);
  }
  return counts;
}

void CheckUtf8(std::string_view bytes, const std::vector<std::string_view>& pieces) {
  const Utf8Reading reading = ReadAsUtf8(bytes);
  const Counts decoded = Utf8Counts(bytes);
  Require(reading.sequences == decoded.characters, "UTF-8's sequences");
  Require((reading.odd == 0) == (decoded.odd == 0), "UTF-8's odd bytes");
  Require(platform::IsValidUtf8(bytes, true) == (reading.odd == 0), "valid UTF-8, maybe cut");
  std::u16string units, waiting_units;
  std::string waiting;
  for (std::string_view piece : pieces) {
    waiting += piece;
    const std::size_t whole = platform::WholeUtf8Characters(waiting);
    units += platform::Utf8PieceToUtf16(std::string_view(waiting).substr(0, whole));
    waiting.erase(0, whole);
  }
  units += platform::Utf8PieceToUtf16(waiting);
  Require(units == platform::Utf8PieceToUtf16(bytes), "UTF-8 decoded in pieces");
}

// What ReadAsIso2022Jp counts, the bytes handed to the codec in pieces.
Counts Iso2022JpCounts(const std::vector<std::string_view>& pieces) {
  const platform::OwnCodec& codec = *platform::OwnCodecOf(50220);
  Counts counts;
  unsigned char mode = 0;
  std::string waiting;
  for (std::string_view piece : pieces) {
    waiting += piece;
    std::string_view whole(waiting.data(), codec.WholeCharacters(waiting, mode));
    const std::size_t taken = whole.size();
    while (!whole.empty()) {
      const platform::OwnCharacter character = codec.Decode(whole, mode);
      if (!character.valid) {
        ++counts.odd;
      } else if (character.code_point != platform::kNoCharacter && character.code_point >= 0x80) {
        ++counts.characters;
      }
      whole.remove_prefix(character.length);
    }
    waiting.erase(0, taken);
  }
  return counts;
}

void CheckIso2022Jp(std::string_view bytes, const std::vector<std::string_view>& pieces) {
  const Iso2022JpReading reading = ReadAsIso2022Jp(bytes);
  if (reading.characters == 0 && reading.odd == 0) return;  // no Japanese set switched on
  Require(Iso2022JpCounts(pieces) == Counts{reading.characters, reading.odd},
          "ISO-2022-JP's characters and odd bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::vector<std::size_t> cuts = input.Cuts();
  const std::string_view bytes = input.Rest();
  for (const auto& pieces : EveryCutting(bytes, cuts)) {
    CheckUtf8(bytes, pieces);
    CheckIso2022Jp(bytes, pieces);
  }
  return 0;
}
