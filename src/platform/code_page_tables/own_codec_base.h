#pragma once

#include <cstring>

#include "platform/code_page_tables/own_codec_makers.h"
#include "platform/code_page_tables/own_codecs.h"
#include "platform/code_page_tables/utf8_codec.h"

namespace platform {

inline constexpr char32_t kReplacement = 0xFFFD;

// EncodeUtf8, inlined into the codecs' loops, where most of the time goes.
inline std::size_t PutUtf8(char32_t code_point, char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<char>(0xC0 | code_point >> 6);
    out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code_point >> 12);
    out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | code_point >> 18);
  out[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code_point & 0x3F));
  return 4;
}

// A character's UTF-8 form ready to be copied whole, four bytes at once, by
// the codecs that decode with tables; a length of 0 stands for none.
struct Utf8Form {
  char bytes[3];
  unsigned char length;
};

inline Utf8Form Utf8FormOf(char16_t unit) {
  Utf8Form form{};
  if (unit != 0) form.length = static_cast<unsigned char>(PutUtf8(unit, form.bytes));
  return form;
}

// Writes `form` and returns its length: the fourth byte written is scratch,
// which a character after it overwrites; room for it is there, as a form is
// no longer than the two bytes it comes from take room for.
inline std::size_t CopyUtf8Form(const Utf8Form& form, char* out) {
  std::memcpy(out, &form, sizeof form);
  return form.length;
}

// The loops every own codec shares, over its characters one at a time. A
// codec supplies, inlined into them:
//   OwnCharacter DecodeAt(std::string_view text, unsigned char& mode) const;
//   bool IsCut(std::string_view rest, unsigned char mode) const;
//   bool AsciiIsItself(char byte, unsigned char mode) const;  // a byte below 0x80 is itself
//   std::size_t EncodeOne(char32_t code_point, ShiftState& state, char* out) const;
//   bool AsciiEncodesAsItself(char byte, const ShiftState& state) const;
//   bool Exact(char32_t code_point) const;
//   std::size_t Finish(ShiftState& state, char* out) const;
template <typename Codec>
class OwnCodecBase : public OwnCodec {
 public:
  std::size_t WholeCharacters(std::string_view bytes, unsigned char mode) const override {
    std::size_t offset = 0;
    while (offset < bytes.size()) {
      const std::string_view rest = bytes.substr(offset);
      if (Self().IsCut(rest, mode)) return offset;
      offset += Self().DecodeAt(rest, mode).length;
    }
    return offset;
  }

  OwnCharacter Decode(std::string_view text, unsigned char& mode) const override {
    return Self().DecodeAt(text, mode);
  }

  std::size_t DecodeToUtf8(std::string_view text, char* out, unsigned char& mode) const override {
    char* const start = out;
    for (std::size_t offset = 0; offset < text.size();) {
      if (static_cast<unsigned char>(text[offset]) < 0x80 &&
          Self().AsciiIsItself(text[offset], mode)) {
        *out++ = text[offset++];
        continue;
      }
      const OwnCharacter character = Self().DecodeAt(text.substr(offset), mode);
      if (character.code_point != kNoCharacter) out += PutUtf8(character.code_point, out);
      offset += character.length;
    }
    return static_cast<std::size_t>(out - start);
  }

  std::size_t EncodeFromUtf8(std::string_view utf8, char* out, ShiftState& state) const override {
    char* const start = out;
    for (std::size_t offset = 0; offset < utf8.size();) {
      if (static_cast<unsigned char>(utf8[offset]) < 0x80 &&
          Self().AsciiEncodesAsItself(utf8[offset], state)) {
        *out++ = utf8[offset++];
        continue;
      }
      const Utf8Character character = DecodeUtf8Character(utf8.substr(offset));
      const char32_t code_point =
          character.code_point == kNotACharacter ? kReplacement : character.code_point;
      out += Self().EncodeOne(code_point, state, out);
      offset += character.length;
    }
    return static_cast<std::size_t>(out - start);
  }

  bool Encodes(char32_t code_point) const override { return Self().Exact(code_point); }

  std::size_t EndLine(ShiftState& state, char* out) const override {
    return Self().Finish(state, out);
  }

 private:
  const Codec& Self() const { return static_cast<const Codec&>(*this); }
};

}  // namespace platform
