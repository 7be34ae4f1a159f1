// EUC-JP as Unix has it (51932): ASCII, JIS X 0208 in two bytes from A1,
// half-width katakana after 8E and JIS X 0212 in three bytes after 8F, with
// the tables of Python's euc_jp codec. Windows' 20932 is EUC-JP without the
// 8F sequences, and Windows' own 51932 does without them too; Unix's text
// uses them, so the recoder offers them under this number.

#include <array>
#include <memory>

#include "platform/code_page_tables/own_codec_base.h"
#include "platform/code_page_tables/own_codec_tables.h"

namespace platform {
namespace {

constexpr unsigned char kKanaPrefix = 0x8E;
constexpr unsigned char kJisX0212Prefix = 0x8F;
constexpr unsigned char kDefaultByte = '?';

bool IsJisByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }
bool IsKanaByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

unsigned char Byte(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

class EucJp : public OwnCodecBase<EucJp> {
 public:
  EucJp()
      : tables_(EucJpTablesOf()), codes_(std::make_unique<std::array<std::uint32_t, 0x10000>>()) {
    FillCodes();
  }

  // A first byte that no byte after it fits is U+FFFD alone; a whole code
  // that is no character is U+FFFD whole.
  OwnCharacter DecodeAt(std::string_view text, unsigned char&) const {
    const unsigned char first = Byte(text, 0);
    if (first < 0x80) return {first, 1, true};
    if (first == kKanaPrefix) {
      if (text.size() < 2 || !IsKanaByte(Byte(text, 1))) return {kReplacement, 1, false};
      return {static_cast<char32_t>(0xFF61 + (Byte(text, 1) - 0xA1)), 2, true};
    }
    if (first == kJisX0212Prefix) {
      if (text.size() < 3 || !IsJisByte(Byte(text, 1)) || !IsJisByte(Byte(text, 2))) {
        return {kReplacement, 1, false};
      }
      return Found(tables_.jis_x0212[Byte(text, 1) - 0xA1][Byte(text, 2) - 0xA1], 3);
    }
    if (!IsJisByte(first) || text.size() < 2 || !IsJisByte(Byte(text, 1))) {
      return {kReplacement, 1, false};
    }
    return Found(tables_.jis_x0208[first - 0xA1][Byte(text, 1) - 0xA1], 2);
  }

  bool IsCut(std::string_view rest, unsigned char) const {
    const unsigned char first = Byte(rest, 0);
    if (first == kJisX0212Prefix)
      return rest.size() == 1 || (rest.size() == 2 && IsJisByte(Byte(rest, 1)));
    return rest.size() == 1 && (first == kKanaPrefix || IsJisByte(first));
  }

  bool AsciiIsItself(char, unsigned char) const { return true; }
  bool AsciiEncodesAsItself(char, const ShiftState&) const { return true; }

  std::size_t EncodeOne(char32_t code_point, ShiftState&, char* out) const {
    const std::uint32_t code = code_point < 0x10000 ? (*codes_)[code_point] : kNoCode;
    if (code == kNoCode) {
      out[0] = static_cast<char>(kDefaultByte);
      return 1;
    }
    const std::size_t length = code > 0xFFFF ? 3 : code > 0xFF ? 2 : 1;
    for (std::size_t i = 0; i < length; ++i) {
      out[i] = static_cast<char>((code >> (8 * (length - 1 - i))) & 0xFF);
    }
    return length;
  }

  // Yen and overline go to backslash and tilde, which come back as themselves.
  bool Exact(char32_t code_point) const {
    if (code_point >= 0x10000 || (*codes_)[code_point] == kNoCode) return false;
    return code_point != 0xA5 && code_point != 0x203E;
  }
  std::size_t Finish(ShiftState&, char*) const { return 0; }

 private:
  static OwnCharacter Found(char16_t unit, std::size_t length) {
    if (unit == 0) return {kReplacement, length, false};
    return {unit, length, true};
  }

  // JIS X 0212 first, then JIS X 0208, the lowest code of each winning, then
  // katakana, ASCII and the characters encoded otherwise: as the generator has it.
  void FillCodes() {
    auto& codes = *codes_;
    codes.fill(kNoCode);
    Fill(tables_.jis_x0212, 0x8F0000);
    Fill(tables_.jis_x0208, 0);
    for (unsigned kana = 0xA1; kana <= 0xDF; ++kana) codes[0xFF61 + kana - 0xA1] = 0x8E00 | kana;
    for (unsigned byte = 0; byte < 0x80; ++byte) codes[byte] = byte;
    for (const CodeOfUnit& otherwise : tables_.encoded_otherwise)
      codes[otherwise.unit] = otherwise.code;
  }

  void Fill(const char16_t (*rows)[94], std::uint32_t prefix) {
    for (unsigned row = 94; row-- > 0;) {
      for (unsigned cell = 94; cell-- > 0;) {
        if (rows[row][cell] != 0)
          (*codes_)[rows[row][cell]] = prefix | (0xA1 + row) << 8 | (0xA1 + cell);
      }
    }
  }

  const EucJpTables& tables_;
  std::unique_ptr<std::array<std::uint32_t, 0x10000>> codes_;
};

}  // namespace

const OwnCodec& EucJpCodec(unsigned /*page*/) {
  static const EucJp codec;
  return codec;
}

}  // namespace platform
