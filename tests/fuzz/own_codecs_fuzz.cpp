// Each own codec, both ways, gives the same text whether it is handed the
// whole input at once, the input cut where the fuzzer chooses, or cut every
// few bytes: a piece ends where WholeCharacters says its characters do, and
// the rest waits for the next. A character decoded alone agrees with the
// loop's quick way for ASCII, and text made only of characters the page
// encodes exactly comes back as itself.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/code_page_catalogue.h"
#include "platform/code_page_tables/own_codec_base.h"
#include "platform/code_page_tables/utf8_codec.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace {

using platform::OwnCodec;
using platform::ShiftState;

// The pages of the own codecs, in the catalogue's order.
std::vector<unsigned> OwnPages() {
  std::vector<unsigned> pages;
  for (const platform::RecodableCodePage& row : platform::RecodableCodePages()) {
    if (row.own_codec != nullptr) pages.push_back(row.number);
  }
  return pages;
}

std::string Decode(const OwnCodec& codec, std::string_view text, unsigned char& mode) {
  std::vector<char> out(3 * text.size());
  return {out.data(), codec.DecodeToUtf8(text, out.data(), mode)};
}

// What the recoder's pieces give: each piece's whole characters, the rest
// going on with the next, and at the end whatever is left, cut short.
std::string DecodeInPieces(const OwnCodec& codec, const std::vector<std::string_view>& pieces) {
  std::string out, waiting;
  unsigned char mode = 0;
  for (std::string_view piece : pieces) {
    waiting += piece;
    const std::size_t whole = codec.WholeCharacters(waiting, mode);
    out += Decode(codec, std::string_view(waiting).substr(0, whole), mode);
    waiting.erase(0, whole);
  }
  return out + Decode(codec, waiting, mode);
}

std::string DecodeOneAtATime(const OwnCodec& codec, std::string_view text) {
  std::string out;
  unsigned char mode = 0;
  while (!text.empty()) {
    const platform::OwnCharacter character = codec.Decode(text, mode);
    Require(character.length >= 1 && character.length <= text.size(), "a character's length");
    char bytes[4];
    if (character.code_point != platform::kNoCharacter) {
      out.append(bytes, platform::EncodeUtf8(character.code_point, bytes));
    }
    text.remove_prefix(character.length);
  }
  return out;
}

std::string Encode(const OwnCodec& codec, std::string_view utf8, ShiftState& state) {
  std::vector<char> out(platform::CodePageRecoder::kMaxBytesPerByte * utf8.size());
  return {out.data(), codec.EncodeFromUtf8(utf8, out.data(), state)};
}

std::string EndLine(const OwnCodec& codec, ShiftState& state) {
  char out[platform::CodePageRecoder::kMaxEndLineBytes];
  return {out, codec.EndLine(state, out)};
}

std::string EncodeInPieces(const OwnCodec& codec, const std::vector<std::string_view>& pieces) {
  std::string out, waiting;
  ShiftState state;
  for (std::string_view piece : pieces) {
    waiting += piece;
    const std::size_t whole = platform::WholeUtf8Characters(waiting);
    out += Encode(codec, std::string_view(waiting).substr(0, whole), state);
    waiting.erase(0, whole);
  }
  out += Encode(codec, waiting, state);
  return out + EndLine(codec, state);
}

// Whether every character of `utf8` is valid and one the page gives back.
bool EncodesExactly(const OwnCodec& codec, std::string_view utf8) {
  while (!utf8.empty()) {
    const platform::Utf8Character character = platform::DecodeUtf8Character(utf8);
    if (character.code_point == platform::kNotACharacter || !codec.Encodes(character.code_point)) {
      return false;
    }
    utf8.remove_prefix(character.length);
  }
  return true;
}

void CheckDecoding(const OwnCodec& codec, std::string_view text,
                   const std::vector<std::size_t>& cuts) {
  unsigned char mode = 0;
  const std::string whole = Decode(codec, text, mode);
  Require(DecodeOneAtATime(codec, text) == whole, "decoded a character at a time");
  for (const auto& pieces : EveryCutting(text, cuts)) {
    Require(DecodeInPieces(codec, pieces) == whole, "decoded in pieces");
  }
}

void CheckEncoding(const OwnCodec& codec, std::string_view utf8,
                   const std::vector<std::size_t>& cuts) {
  ShiftState state;
  const std::string whole = Encode(codec, utf8, state) + EndLine(codec, state);
  for (const auto& pieces : EveryCutting(utf8, cuts)) {
    Require(EncodeInPieces(codec, pieces) == whole, "encoded in pieces");
  }
  if (!EncodesExactly(codec, utf8)) return;
  unsigned char mode = 0;
  Require(Decode(codec, whole, mode) == utf8, "exact characters came back as themselves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  static const std::vector<unsigned> pages = OwnPages();
  const unsigned page = input.Pick(std::span<const unsigned>(pages));
  const OwnCodec& codec = *platform::OwnCodecOf(page);
  const std::vector<std::size_t> cuts = input.Cuts();
  CheckDecoding(codec, input.Rest(), cuts);
  CheckEncoding(codec, input.Rest(), cuts);
  return 0;
}
