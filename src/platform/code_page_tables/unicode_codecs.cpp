// UTF-16 and UTF-32 in either byte order. Windows' conversion calls take
// neither, so they are the recoder's own; what Windows' UTF-8 calls do with
// a surrogate alone, they do too: it becomes U+FFFD.

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/code_page_tables/own_codec_base.h"

namespace platform {
namespace {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// `Width` bytes a unit, the most significant first where `BigEndian`.
template <std::size_t Width, bool BigEndian>
class UnicodeCodec : public OwnCodecBase<UnicodeCodec<Width, BigEndian>> {
 public:
  static char32_t UnitAt(std::string_view text, std::size_t offset) {
    char32_t unit = 0;
    for (std::size_t i = 0; i < Width; ++i) {
      const std::size_t at = BigEndian ? offset + i : offset + Width - 1 - i;
      unit = unit << 8 | static_cast<unsigned char>(text[at]);
    }
    return unit;
  }

  static void PutUnit(char32_t unit, char* out) {
    for (std::size_t i = 0; i < Width; ++i) {
      const std::size_t shift = 8 * (BigEndian ? Width - 1 - i : i);
      out[i] = static_cast<char>((unit >> shift) & 0xFF);
    }
  }

  // A unit cut short, a surrogate alone and a UTF-32 unit that is no scalar
  // value are U+FFFD.
  OwnCharacter DecodeAt(std::string_view text, unsigned char&) const {
    if (text.size() < Width) return {kReplacement, text.size(), false};
    const char32_t unit = UnitAt(text, 0);
    if (Width == 4) {
      const bool scalar = unit <= 0x10FFFF && !IsHighSurrogate(unit) && !IsLowSurrogate(unit);
      return {scalar ? unit : kReplacement, 4, scalar};
    }
    if (IsLowSurrogate(unit)) return {kReplacement, 2, false};
    if (!IsHighSurrogate(unit)) return {unit, 2, true};
    if (text.size() < 4 || !IsLowSurrogate(UnitAt(text, 2))) return {kReplacement, 2, false};
    return {0x10000 + ((unit - 0xD800) << 10) + (UnitAt(text, 2) - 0xDC00), 4, true};
  }

  // Text of UTF-16 is mostly units below the surrogates: these are written
  // straight away, without a branch on their length, which mixed text would
  // mispredict (four bytes written, the last ones scratch that the next
  // character overwrites: two bytes in have room for six out). The
  // surrogates go through DecodeAt.
  std::size_t DecodeToUtf8(std::string_view text, char* out, unsigned char& mode) const override {
    if constexpr (Width == 4) {
      return OwnCodecBase<UnicodeCodec>::DecodeToUtf8(text, out, mode);
    } else {
      char* const start = out;
      std::size_t offset = 0;
      while (offset + 2 <= text.size()) {
        const char32_t unit = UnitAt(text, offset);
        if (unit >= 0xD800 && unit <= 0xDFFF) {
          const OwnCharacter character = DecodeAt(text.substr(offset), mode);
          out += PutUtf8(character.code_point, out);
          offset += character.length;
          continue;
        }
        out += PutBmpUtf8(unit, out);
        offset += 2;
      }
      if (offset < text.size()) out += PutUtf8(kReplacement, out);
      return static_cast<std::size_t>(out - start);
    }
  }

  static std::size_t PutBmpUtf8(char32_t unit, char* out) {
    const std::uint32_t one = unit;
    const std::uint32_t two = (0xC0 | unit >> 6) | (0x80 | (unit & 0x3F)) << 8;
    const std::uint32_t three =
        (0xE0 | unit >> 12) | (0x80 | ((unit >> 6) & 0x3F)) << 8 | (0x80 | (unit & 0x3F)) << 16;
    const std::size_t length = 1u + (unit >= 0x80 ? 1u : 0u) + (unit >= 0x800 ? 1u : 0u);
    const std::uint32_t bytes = length == 1 ? one : length == 2 ? two : three;
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    std::memcpy(out, &bytes, sizeof bytes);
    return length;
  }

  // Whole units, less a high surrogate at the end, which waits for its partner.
  std::size_t WholeCharacters(std::string_view bytes, unsigned char) const override {
    std::size_t whole = bytes.size() - bytes.size() % Width;
    if (Width == 2 && whole >= 2 && IsHighSurrogate(UnitAt(bytes, whole - 2))) whole -= 2;
    return whole;
  }

  // A unit short of its bytes, or a high surrogate waiting for its partner.
  bool IsCut(std::string_view rest, unsigned char) const {
    if (rest.size() < Width) return true;
    return Width == 2 && rest.size() < 4 && IsHighSurrogate(UnitAt(rest, 0));
  }

  bool AsciiIsItself(char, unsigned char) const { return false; }
  bool AsciiEncodesAsItself(char, const ShiftState&) const { return false; }

  std::size_t EncodeOne(char32_t code_point, ShiftState&, char* out) const {
    if (Width == 4 || code_point < 0x10000) {
      PutUnit(code_point, out);
      return Width;
    }
    PutUnit(0xD800 + ((code_point - 0x10000) >> 10), out);
    PutUnit(0xDC00 + (code_point & 0x3FF), out + 2);
    return 4;
  }

  bool Exact(char32_t) const { return true; }
  std::size_t Finish(ShiftState&, char*) const { return 0; }
};

// Each codec's one instance, made the first time it is asked for.
template <typename Codec>
const OwnCodec& MadeOnce() {
  static const Codec codec;
  return codec;
}

}  // namespace

const OwnCodec& Utf16LeCodec(unsigned /*page*/) { return MadeOnce<UnicodeCodec<2, false>>(); }
const OwnCodec& Utf16BeCodec(unsigned /*page*/) { return MadeOnce<UnicodeCodec<2, true>>(); }
const OwnCodec& Utf32LeCodec(unsigned /*page*/) { return MadeOnce<UnicodeCodec<4, false>>(); }
const OwnCodec& Utf32BeCodec(unsigned /*page*/) { return MadeOnce<UnicodeCodec<4, true>>(); }

}  // namespace platform
