// What the recoder knows of a page's characters, and what its own codecs do:
// the same on every system, as it is the pages' own structure, not how a
// system translates them.

#include "platform/code_page_recoder.h"

#include <algorithm>

#include "platform/code_page_catalogue.h"

#include "platform/code_page_recoder_own.h"
#include "platform/code_page_tables/utf8_codec.h"
#include "platform/code_page_tables/utf8_sequences.h"

namespace platform {

namespace {

bool IsLead(const LeadByteRanges& ranges, char byte) {
  const auto value = static_cast<unsigned char>(byte);
  for (std::size_t range = 0; range < 3; ++range) {
    if (value >= ranges.first[range] && value <= ranges.last[range]) return true;
  }
  return false;
}

// A lead byte and any byte but NUL after it are one character.
std::size_t CharacterLength(const LeadByteRanges& ranges, std::string_view bytes) {
  return IsLead(ranges, bytes[0]) && bytes.size() > 1 && bytes[1] != '\0' ? 2 : 1;
}

// Text goes between two stages of recoding in pieces of at most this many
// bytes, through a buffer on the stack.
constexpr std::size_t kStageBytes = 4096;

}  // namespace

std::unique_ptr<const CodePageRecoder::OwnPages> CodePageRecoder::OwnPagesFor(unsigned from_page,
                                                                              unsigned to_page) {
  if (!IsOwnCodecPage(from_page) && !IsOwnCodecPage(to_page)) return nullptr;
  auto own = std::make_unique<OwnPages>();
  own->from_codec = OwnCodecOf(from_page);
  own->to_codec = OwnCodecOf(to_page);
  if (own->from_codec == nullptr && from_page != kUtf8CodePage) {
    own->to_utf8 = std::make_unique<const CodePageRecoder>(from_page, kUtf8CodePage);
  }
  if (own->to_codec == nullptr && to_page != kUtf8CodePage) {
    own->from_utf8 = std::make_unique<const CodePageRecoder>(kUtf8CodePage, to_page);
  }
  return own;
}

// A lead byte at the end waits for the byte after it, which may be its trail.
// Found from the end: a byte that can be no lead byte ends a character, so
// the lead bytes after it pair up, and an odd one out is the last byte.
std::size_t CodePageRecoder::WholeCharacters(std::string_view bytes,
                                             const ShiftState& state) const {
  if (own_ != nullptr && own_->from_codec != nullptr) {
    return own_->from_codec->WholeCharacters(bytes, state.source);
  }
  if (from_page_ == kUtf8CodePage) return WholeUtf8Characters(bytes);
  if (from_leads_ == nullptr) return bytes.size();
  std::size_t leads = 0;
  while (leads < bytes.size() && IsLead(*from_leads_, bytes[bytes.size() - 1 - leads])) ++leads;
  return leads % 2 == 1 ? bytes.size() - 1 : bytes.size();
}

std::size_t CodePageRecoder::FirstCharacterLength(std::string_view bytes,
                                                  const ShiftState& state) const {
  if (bytes.empty()) return 0;
  if (own_ != nullptr && own_->from_codec != nullptr) {
    unsigned char mode = state.source;
    return own_->from_codec->Decode(bytes, mode).length;
  }
  if (from_page_ == kUtf8CodePage) return FirstUtf8SequenceLength(bytes);
  return from_leads_ != nullptr ? CharacterLength(*from_leads_, bytes) : 1;
}

// Escape sequences and shifts are no characters.
std::size_t CodePageRecoder::CountCharacters(std::string_view text, const ShiftState& state) const {
  std::size_t count = 0;
  if (own_ != nullptr && own_->from_codec != nullptr) {
    unsigned char mode = state.source;
    for (std::size_t offset = 0; offset < text.size();) {
      const OwnCharacter character = own_->from_codec->Decode(text.substr(offset), mode);
      count += character.code_point != kNoCharacter ? 1 : 0;
      offset += character.length;
    }
    return count;
  }
  if (from_page_ == kUtf8CodePage) return CountUtf8Characters(text);
  if (from_leads_ == nullptr) return text.size();
  for (std::size_t offset = 0; offset < text.size(); ++count) {
    offset += CharacterLength(*from_leads_, text.substr(offset));
  }
  return count;
}

std::size_t CodePageRecoder::EndLine(ShiftState& state, char* out) const {
  if (own_ == nullptr || own_->to_codec == nullptr) return 0;
  return own_->to_codec->EndLine(state, out);
}

namespace {

// One side of a pair through UTF-8: an own codec's page, a page the
// system's recoder takes to or from UTF-8, or UTF-8 itself (neither).
struct Side {
  const OwnCodec* codec;
  const CodePageRecoder* system;
};

std::size_t ToUtf8(Side source, std::string_view text, char* out, ShiftState& state) {
  if (source.codec != nullptr) return source.codec->DecodeToUtf8(text, out, state.source);
  if (source.system != nullptr) return source.system->Recode(text, out);
  std::copy(text.begin(), text.end(), out);
  return text.size();
}

std::size_t FromUtf8(Side target, std::string_view utf8, char* out, ShiftState& state) {
  if (target.codec != nullptr) return target.codec->EncodeFromUtf8(utf8, out, state);
  if (target.system != nullptr) return target.system->Recode(utf8, out);
  std::copy(utf8.begin(), utf8.end(), out);
  return utf8.size();
}

// The next piece of `rest` for the stage buffer: whole characters, but for
// the last piece.
std::string_view NextStagePiece(const CodePageRecoder& recoder, std::string_view rest,
                                const ShiftState& state) {
  std::string_view piece = rest.substr(0, kStageBytes);
  if (piece.size() == rest.size()) return piece;
  const std::size_t whole = recoder.WholeCharacters(piece, state);
  return whole > 0 ? piece.substr(0, whole) : piece;
}

}  // namespace

// A text on its own goes from a fresh state and back to ASCII at its end.
std::size_t CodePageRecoder::Recode(std::string_view text, char* out, ShiftState* state) const {
  if (own_ == nullptr) return SystemRecode(text, out);
  if (state != nullptr) return OwnRecode(text, out, *state);
  ShiftState fresh;
  const std::size_t written = OwnRecode(text, out, fresh);
  return written + EndLine(fresh, out + written);
}

// Where either side is UTF-8 the other stage writes straight to `out`.
std::size_t CodePageRecoder::OwnRecode(std::string_view text, char* out, ShiftState& state) const {
  const Side source{own_->from_codec, own_->to_utf8.get()};
  const Side target{own_->to_codec, own_->from_utf8.get()};
  if (to_page_ == kUtf8CodePage) return ToUtf8(source, text, out, state);
  if (from_page_ == kUtf8CodePage) return FromUtf8(target, text, out, state);
  char utf8[3 * kStageBytes];
  std::size_t written = 0;
  while (!text.empty()) {
    const std::string_view piece = NextStagePiece(*this, text, state);
    const std::size_t utf8_length = ToUtf8(source, piece, utf8, state);
    written += FromUtf8(target, {utf8, utf8_length}, out + written, state);
    text.remove_prefix(piece.size());
  }
  return written;
}

namespace {

// What the source makes of the character `text` begins with, from `state`
// on, which moves past it: its bytes, whether they are a character of the
// page, and the code point (kNoCharacter for a switch of character set).
struct SourceCharacter {
  std::size_t length;
  bool valid;
  char32_t code_point;
};

SourceCharacter NextSourceCharacter(Side source, std::string_view text, ShiftState& state) {
  if (source.codec != nullptr) {
    const OwnCharacter character = source.codec->Decode(text, state.source);
    return {character.length, character.valid, character.code_point};
  }
  if (source.system != nullptr) {
    const std::string_view character = text.substr(0, source.system->FirstCharacterLength(text));
    char utf8[16];
    const std::size_t length = source.system->Recode(character, utf8);
    return {character.size(), !source.system->FirstInexact(character).has_value(),
            DecodeUtf8Character({utf8, length}).code_point};
  }
  const Utf8Character character = DecodeUtf8Character(text);
  return {character.length, character.code_point != kNotACharacter, character.code_point};
}

bool ArrivesExactly(Side target, char32_t code_point) {
  if (target.codec != nullptr) return target.codec->Encodes(code_point);
  if (target.system == nullptr) return true;
  char utf8[4];
  return !target.system->FirstInexact({utf8, EncodeUtf8(code_point, utf8)}).has_value();
}

}  // namespace

// Character by character: what the source makes of each, and whether that
// arrives in the target as itself. A switch of character set is none.
std::optional<InexactCharacter> CodePageRecoder::FirstInexact(std::string_view text,
                                                              const ShiftState& state) const {
  if (own_ == nullptr) return SystemFirstInexact(text);
  const Side source{own_->from_codec, own_->to_utf8.get()};
  const Side target{own_->to_codec, own_->from_utf8.get()};
  ShiftState at = state;
  for (std::size_t offset = 0; offset < text.size();) {
    const SourceCharacter character = NextSourceCharacter(source, text.substr(offset), at);
    if (!character.valid) return InexactCharacter{offset, character.length, kNotACharacter};
    if (character.code_point != kNoCharacter && !ArrivesExactly(target, character.code_point)) {
      return InexactCharacter{offset, character.length, character.code_point};
    }
    offset += character.length;
  }
  return std::nullopt;
}

}  // namespace platform
