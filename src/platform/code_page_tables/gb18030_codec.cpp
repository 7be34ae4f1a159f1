// GB18030 (54936), all of it: one byte for ASCII, two for GBK's characters
// and four for every other code point. Wine 8 does not convert it, so the
// recoder does it itself, with the tables of Python's gb18030 codec.

#include <algorithm>
#include <array>
#include <memory>

#include "platform/code_page_tables/own_codec_base.h"
#include "platform/code_page_tables/own_codec_tables.h"

namespace platform {
namespace {

constexpr unsigned kSupplementaryLinearStart = 189000;  // 90308130: U+10000
constexpr unsigned kLinearCodes = 1587600;              // up to FE39FE39
constexpr unsigned kTrails = 0xFF - 0x40;               // 40..FE, 7F among them

bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }
bool IsPairTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// A byte no character's bytes after its first can be: it stands alone.
bool EndsCharacter(unsigned char byte) {
  return byte < 0x30 || (byte > 0x39 && byte < 0x40) || byte == 0x7F || byte == 0xFF;
}

unsigned char Byte(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

class Gb18030 : public OwnCodecBase<Gb18030> {
 public:
  Gb18030()
      : tables_(Gb18030TablesOf()),
        codes_(std::make_unique<std::array<std::uint32_t, 0x10000>>()),
        forms_(std::make_unique<std::array<Utf8Form, 126 * kTrails>>()) {
    FillCodes();
    for (unsigned lead = 0; lead < 126; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        (*forms_)[lead * kTrails + trail - 0x40] =
            Utf8FormOf(tables_.pairs[lead][trail - 0x40 - (trail > 0x7F ? 1 : 0)]);
      }
    }
  }

  // Invalid bytes are U+FFFD: a lead byte that no trail fits alone, as the
  // bytes after it may be characters; a whole code that is none, whole.
  OwnCharacter DecodeAt(std::string_view text, unsigned char&) const {
    const unsigned char first = Byte(text, 0);
    if (first < 0x80) return {first, 1, true};
    if (!IsLead(first) || text.size() < 2) return {kReplacement, 1, false};
    const unsigned char second = Byte(text, 1);
    if (IsPairTrail(second)) {
      const char16_t unit = tables_.pairs[first - 0x81][second - 0x40 - (second > 0x7F ? 1 : 0)];
      if (unit != 0) return {unit, 2, true};
      return {kReplacement, second < 0x80 ? 1u : 2u, false};
    }
    if (!IsDigit(second) || text.size() < 4 || !IsLead(Byte(text, 2)) || !IsDigit(Byte(text, 3))) {
      return {kReplacement, 1, false};
    }
    return DecodeFourBytes(text);
  }

  // ASCII and two-byte characters straight to UTF-8, the forms' table held
  // in a local: a store through `out` could otherwise change it, for all the
  // compiler knows. Four bytes and what is invalid go through DecodeAt.
  std::size_t DecodeToUtf8(std::string_view text, char* out, unsigned char& mode) const override {
    char* const start = out;
    const auto* const data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const Utf8Form* const forms = forms_->data();
    for (std::size_t offset = 0; offset < size;) {
      const unsigned char first = data[offset];
      if (first < 0x80) {
        *out++ = static_cast<char>(first);
        ++offset;
        continue;
      }
      if (IsLead(first) && offset + 1 < size && data[offset + 1] >= 0x40 &&
          data[offset + 1] != 0xFF) {
        const Utf8Form& form = forms[(first - 0x81u) * kTrails + (data[offset + 1] - 0x40u)];
        if (form.length != 0) {
          out += CopyUtf8Form(form, out);
          offset += 2;
          continue;
        }
      }
      const OwnCharacter character = DecodeAt(text.substr(offset), mode);
      out += PutUtf8(character.code_point, out);
      offset += character.length;
    }
    return static_cast<std::size_t>(out - start);
  }

  bool IsCut(std::string_view rest, unsigned char) const {
    if (!IsLead(Byte(rest, 0)) || rest.size() >= 4) return false;
    if (rest.size() == 1) return true;
    if (!IsDigit(Byte(rest, 1))) return false;
    return rest.size() == 2 || IsLead(Byte(rest, 2));
  }

  // Found from the last byte that stands alone, as none of the bytes after
  // it can belong to a character before it.
  std::size_t WholeCharacters(std::string_view bytes, unsigned char mode) const override {
    std::size_t start = bytes.size();
    while (start > 0 && !EndsCharacter(Byte(bytes, start - 1))) --start;
    return start + OwnCodecBase::WholeCharacters(bytes.substr(start), mode);
  }

  bool AsciiIsItself(char, unsigned char) const { return true; }
  bool AsciiEncodesAsItself(char, const ShiftState&) const { return true; }

  std::size_t EncodeOne(char32_t code_point, ShiftState&, char* out) const {
    const std::uint32_t code =
        code_point < 0x10000 ? (*codes_)[code_point] : SupplementaryCode(code_point);
    return WriteCode(code != kNoCode ? code : '?', out);
  }

  // Every scalar value has a code; the surrogates, which are none, do not.
  bool Exact(char32_t code_point) const {
    return code_point >= 0x10000 || (*codes_)[code_point] != kNoCode;
  }
  std::size_t Finish(ShiftState&, char*) const { return 0; }

 private:
  OwnCharacter DecodeFourBytes(std::string_view text) const {
    const unsigned linear =
        (((Byte(text, 0) - 0x81u) * 10 + (Byte(text, 1) - 0x30u)) * 126 + (Byte(text, 2) - 0x81u)) *
            10 +
        (Byte(text, 3) - 0x30u);
    if (linear < tables_.four_byte_bmp_codes) {
      const auto run = std::upper_bound(
          tables_.four_byte_runs.begin(), tables_.four_byte_runs.end(), linear,
          [](unsigned value, const Gb18030Run& entry) { return value < entry.linear; });
      return {static_cast<char32_t>(std::prev(run)->code_point + (linear - std::prev(run)->linear)),
              4, true};
    }
    const bool supplementary =
        linear >= kSupplementaryLinearStart && linear - kSupplementaryLinearStart < 0x100000;
    if (!supplementary || linear >= kLinearCodes) return {kReplacement, 4, false};
    return {0x10000 + (linear - kSupplementaryLinearStart), 4, true};
  }

  static std::uint32_t FourByteCode(unsigned linear) {
    const std::uint32_t b4 = 0x30 + linear % 10;
    const std::uint32_t b3 = 0x81 + linear / 10 % 126;
    const std::uint32_t b2 = 0x30 + linear / 1260 % 10;
    const std::uint32_t b1 = 0x81 + linear / 12600;
    return b1 << 24 | b2 << 16 | b3 << 8 | b4;
  }

  static std::uint32_t SupplementaryCode(char32_t code_point) {
    return FourByteCode(kSupplementaryLinearStart + (code_point - 0x10000));
  }

  static std::size_t WriteCode(std::uint32_t code, char* out) {
    const std::size_t length = code > 0xFFFF ? 4 : code > 0xFF ? 2 : 1;
    for (std::size_t i = 0; i < length; ++i) {
      out[i] = static_cast<char>((code >> (8 * (length - 1 - i))) & 0xFF);
    }
    return length;
  }

  // Four-byte codes first, then two-byte ones, the lowest of each winning,
  // then ASCII and the characters encoded otherwise: as the generator has it.
  void FillCodes() {
    auto& codes = *codes_;
    codes.fill(kNoCode);
    const auto runs = tables_.four_byte_runs;
    for (std::size_t i = runs.size(); i-- > 0;) {
      const unsigned end = i + 1 < runs.size() ? runs[i + 1].linear : tables_.four_byte_bmp_codes;
      for (unsigned linear = end; linear-- > runs[i].linear;) {
        codes[runs[i].code_point + (linear - runs[i].linear)] = FourByteCode(linear);
      }
    }
    for (unsigned lead = 0xFE; lead >= 0x81; --lead) {
      for (unsigned trail = 0xFE; trail >= 0x40; --trail) {
        if (trail == 0x7F) continue;
        const char16_t unit = tables_.pairs[lead - 0x81][trail - 0x40 - (trail > 0x7F ? 1 : 0)];
        if (unit != 0) codes[unit] = lead << 8 | trail;
      }
    }
    for (unsigned byte = 0; byte < 0x80; ++byte) codes[byte] = byte;
    for (const CodeOfUnit& otherwise : tables_.encoded_otherwise)
      codes[otherwise.unit] = otherwise.code;
    for (unsigned surrogate = 0xD800; surrogate <= 0xDFFF; ++surrogate) codes[surrogate] = kNoCode;
  }

  const Gb18030Tables& tables_;
  std::unique_ptr<std::array<std::uint32_t, 0x10000>> codes_;
  std::unique_ptr<std::array<Utf8Form, 126 * kTrails>> forms_;  // of each pair, 40..FE a lead
};

}  // namespace

const OwnCodec& Gb18030Codec(unsigned /*page*/) {
  static const Gb18030 codec;
  return codec;
}

}  // namespace platform
