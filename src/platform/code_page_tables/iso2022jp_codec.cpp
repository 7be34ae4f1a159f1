// ISO-2022-JP as Windows' 50220, 50221 and 50222 have it: ASCII, JIS X 0208
// and half-width katakana, switched by escape sequences (and on 50222 by SO
// and SI), with the characters of Windows' 20932 (read off Wine) in JIS X
// 0208's place. The three decode alike; they differ in how they write
// half-width katakana: 50220 as their full-width forms, 50221 after ESC ( I,
// 50222 between SO and SI. An escape sequence they do not define, JIS X
// 0212's among them, is invalid, and so is the text in the set it would
// switch on: never read as characters of another set. ESC, SO and SI are
// the page's switches and no characters of its text.

#include <array>
#include <cstring>
#include <memory>

#include "platform/code_page_tables/double_byte_pages.h"
#include "platform/code_page_tables/own_codec_base.h"
#include "platform/code_page_tables/own_codec_tables.h"

namespace platform {
namespace {

// kUnknown: a set the page does not have, switched on by an escape sequence
// the decoder does not know.
enum Mode : unsigned char { kAscii = 0, kJisX0208 = 1, kKana = 2, kShiftedKana = 3, kUnknown = 4 };

constexpr char kEscape = '\x1B';
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';

// A mode of the source: the set switched on, and the one SI returns to.
constexpr Mode CurrentOf(unsigned char mode) { return static_cast<Mode>(mode & 0x0F); }
constexpr unsigned char WithMode(unsigned char mode, Mode current) {
  return static_cast<unsigned char>((mode & 0xF0) | current);
}

// The escape sequences Windows' decoder takes and what each switches on:
// JIS-Roman and the Swedish set as ASCII. ESC & @ only announces the next
// and switches nothing. Windows reads JIS X 0212's as JIS X 0208's, and so
// its characters as others; here it is a sequence the page does not define.
struct EscapeSequence {
  std::string_view bytes;
  int mode;  // -1: none
};
constexpr EscapeSequence kEscapeSequences[] = {
    {"\x1B(B", kAscii},    {"\x1B(J", kAscii},    {"\x1B(H", kAscii}, {"\x1B(I", kKana},
    {"\x1B$@", kJisX0208}, {"\x1B$B", kJisX0208}, {"\x1B&@", -1},
};

// An escape sequence's form: ESC, intermediate bytes and a final byte. At
// most this many intermediate bytes are taken, so that a cut sequence waits
// for no more than a few bytes: the most intermediates the end follows still
// wait, as the byte after them may be the final one.
constexpr std::size_t kMostIntermediates = 3;
bool IsIntermediate(char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(char byte) { return byte >= 0x30 && byte <= 0x7E; }

// The bytes of the escape sequence `text` begins with, its final byte
// included where there is one; `cut` where the text ends before it does.
struct EscapeForm {
  std::size_t length;
  bool cut;
};

EscapeForm EscapeFormAt(std::string_view text) {
  std::size_t at = 1;
  while (at < text.size() && at <= kMostIntermediates && IsIntermediate(text[at])) ++at;
  if (at == text.size()) return {at, true};
  return {IsFinal(text[at]) && at > 1 ? at + 1 : at, false};
}

// An unknown sequence that designates the set the text is read in: ESC ( F,
// ESC $ F and ESC $ ( F. Others switch nothing the page reads.
bool SwitchesTheTextsSet(std::string_view sequence) {
  return sequence.size() > 2 && (sequence[1] == '(' || (sequence[1] == '$' && sequence[2] != ')' &&
                                                        sequence[2] != '*' && sequence[2] != '+'));
}

bool IsJisByte(unsigned char byte) { return byte >= 0x21 && byte <= 0x7E; }

class Iso2022Jp : public OwnCodecBase<Iso2022Jp> {
 public:
  explicit Iso2022Jp(unsigned page)
      : page_(page),
        jis_(*FindDoubleBytePage(kWindowsEucJpCodePage)),
        codes_(std::make_unique<DoubleByteCodeTable>()),
        forms_(std::make_unique<std::array<Utf8Form, 94 * 94>>()) {
    FillFromUnicode(jis_, *codes_);
    for (unsigned first = 0x21; first <= 0x7E; ++first) {
      for (unsigned second = 0x21; second <= 0x7E; ++second) {
        const OwnCharacter character =
            DecodePair(static_cast<unsigned char>(first), static_cast<unsigned char>(second));
        (*forms_)[(first - 0x21) * 94 + second - 0x21] =
            character.valid ? Utf8FormOf(static_cast<char16_t>(character.code_point)) : Utf8Form{};
      }
    }
  }

  OwnCharacter DecodeAt(std::string_view text, unsigned char& mode) const {
    const auto first = static_cast<unsigned char>(text[0]);
    if (CurrentOf(mode) == kJisX0208 && IsJisByte(first) && text.size() > 1 &&
        IsJisByte(static_cast<unsigned char>(text[1]))) {
      return DecodePair(first, static_cast<unsigned char>(text[1]));
    }
    if (first == kEscape) return DecodeEscape(text, mode);
    if (first == kShiftOut) {
      mode = static_cast<unsigned char>(CurrentOf(mode) << 4 | kShiftedKana);
      return {kNoCharacter, 1, true};
    }
    if (first == kShiftIn) {
      mode = static_cast<unsigned char>(mode >> 4);
      return {kNoCharacter, 1, true};
    }
    if (first >= 0xA1 && first <= 0xDF)
      return {static_cast<char32_t>(0xFF61 + first - 0xA1), 1, true};
    if (first >= 0x80) return {kReplacement, 1, false};
    return DecodeInSet(text, CurrentOf(mode));
  }

  // An escape sequence or a JIS X 0208 character the end cuts short.
  bool IsCut(std::string_view rest, unsigned char mode) const {
    if (rest[0] == kEscape) return EscapeFormAt(rest).cut;
    return rest.size() == 1 && CurrentOf(mode) == kJisX0208 &&
           IsJisByte(static_cast<unsigned char>(rest[0]));
  }

  bool AsciiIsItself(char byte, unsigned char mode) const {
    return CurrentOf(mode) == kAscii && byte != kEscape && byte != kShiftOut && byte != kShiftIn;
  }
  bool AsciiEncodesAsItself(char byte, const ShiftState& state) const {
    return state.target == kAscii && !IsSwitch(static_cast<unsigned char>(byte));
  }

  std::size_t EncodeOne(char32_t code_point, ShiftState& state, char* out) const {
    std::uint16_t code = IsSwitch(code_point) ? jis_.default_code : CodeOf(code_point);
    if (code >> 8 == 0x8E && page_ == kIso2022JpCodePage)
      code = CodeOf(FullWidthKana()[(code & 0xFF) - 0xA1]);
    char* const start = out;
    if (code >> 8 == 0x8E) {
      out += SwitchToKana(state, out);
      *out++ = static_cast<char>(code & 0x7F);
    } else if (code > 0xFF) {
      out += SwitchTo(kJisX0208, state, out);
      *out++ = static_cast<char>((code >> 8) & 0x7F);
      *out++ = static_cast<char>(code & 0x7F);
    } else {
      out += SwitchTo(kAscii, state, out);
      *out++ = static_cast<char>(code < 0x80 ? code : '?');
    }
    return static_cast<std::size_t>(out - start);
  }

  // A character comes back as itself where 20932 takes it, and on 50220 it
  // is no half-width katakana, which come back full-width. SO and SI, written
  // as themselves, come back as shifts.
  bool Exact(char32_t code_point) const {
    if (IsSwitch(code_point)) return false;
    const std::uint16_t code = CodeOf(code_point);
    if (code == jis_.default_code && code_point != jis_.default_code) return false;
    if (code >= 0x80 && code <= 0xFF) return false;  // written as the default character
    if (code >> 8 == 0x8E)
      return page_ != kIso2022JpCodePage && code_point == 0xFF61u + (code & 0xFF) - 0xA1;
    char bytes[2];
    return DecodeDoubleByte(jis_, {bytes, WriteCode(code, bytes)}).unit == code_point;
  }

  std::size_t Finish(ShiftState& state, char* out) const { return SwitchTo(kAscii, state, out); }

 private:
  // 20932 has JIS X 0212 at a lead byte and a trail byte below 0x80, which
  // Windows' ISO-2022-JP does not write: the default character instead.
  std::uint16_t CodeOf(char32_t code_point) const {
    const std::uint16_t code = code_point < 0x10000 ? (*codes_)[code_point] : jis_.default_code;
    return code > 0xFF && (code & 0xFF) < 0x80 ? jis_.default_code : code;
  }

  // Written as themselves, they would be read back as switches: the page
  // has no room for them in its text.
  static bool IsSwitch(char32_t code_point) {
    return code_point == 0x1B || code_point == 0x0E || code_point == 0x0F;
  }

  // ESC (B and ESC $B first, as they are most of the switches. An escape
  // sequence cut short by the end of the text is invalid, all its bytes.
  OwnCharacter DecodeEscape(std::string_view text, unsigned char& mode) const {
    if (text.size() >= 3 && text[1] == '$' && (text[2] == 'B' || text[2] == '@')) {
      mode = WithMode(mode, kJisX0208);
      return {kNoCharacter, 3, true};
    }
    if (text.size() >= 3 && text[1] == '(' && text[2] == 'B') {
      mode = WithMode(mode, kAscii);
      return {kNoCharacter, 3, true};
    }
    for (const EscapeSequence& sequence : kEscapeSequences) {
      if (!text.starts_with(sequence.bytes)) continue;
      if (sequence.mode >= 0) mode = WithMode(mode, static_cast<Mode>(sequence.mode));
      return {kNoCharacter, sequence.bytes.size(), true};
    }
    const std::size_t length = EscapeFormAt(text).length;
    if (SwitchesTheTextsSet(text.substr(0, length))) mode = WithMode(mode, kUnknown);
    return {kReplacement, length, false};
  }

  // Control characters and space are themselves in every set, as the lines
  // they end are found before the text is decoded.
  OwnCharacter DecodeInSet(std::string_view text, Mode current) const {
    const auto first = static_cast<unsigned char>(text[0]);
    if (current == kAscii || !IsJisByte(first)) return {first, 1, true};
    if (current == kUnknown) return {kReplacement, 1, false};
    if (current != kJisX0208) {
      if (first > 0x5F) return {kReplacement, 1, false};
      return {static_cast<char32_t>(0xFF61 + first - 0x21), 1, true};
    }
    if (text.size() < 2 || !IsJisByte(static_cast<unsigned char>(text[1]))) {
      return {kReplacement, 1, false};
    }
    return DecodePair(first, static_cast<unsigned char>(text[1]));
  }

  // A character of JIS X 0208 is 20932's with the high bits set.
  OwnCharacter DecodePair(unsigned char first, unsigned char second) const {
    const unsigned row = jis_.row_of_lead[first];
    const char16_t unit = jis_.rows[row * jis_.trail_count + ((second | 0x80) - jis_.first_trail)];
    if (unit == 0) return {kReplacement, 2, false};
    return {unit, 2, true};
  }

  // Kanji two by two straight to UTF-8, ASCII byte by byte: the rest, the
  // switches and what is invalid, through DecodeAt. The forms' table and the
  // set are held in locals: a store through `out` could otherwise change
  // them, for all the compiler knows.
  std::size_t DecodeToUtf8(std::string_view text, char* out, unsigned char& mode) const override {
    char* const start = out;
    const auto* const data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const Utf8Form* const forms = forms_->data();
    unsigned char current = mode;
    for (std::size_t offset = 0; offset < size;) {
      const unsigned char byte = data[offset];
      if (CurrentOf(current) == kJisX0208) {
        if (IsJisByte(byte) && offset + 1 < size && IsJisByte(data[offset + 1])) {
          const Utf8Form& form = forms[(byte - 0x21u) * 94 + (data[offset + 1] - 0x21u)];
          out += form.length != 0 ? CopyUtf8Form(form, out) : PutUtf8(kReplacement, out);
          offset += 2;
          continue;
        }
      } else if (CurrentOf(current) == kAscii && byte < 0x80 && byte != kEscape &&
                 byte != kShiftOut && byte != kShiftIn) {
        *out++ = static_cast<char>(byte);
        ++offset;
        continue;
      }
      const OwnCharacter character = DecodeAt(text.substr(offset), current);
      if (character.code_point != kNoCharacter) out += PutUtf8(character.code_point, out);
      offset += character.length;
    }
    mode = current;
    return static_cast<std::size_t>(out - start);
  }

  // From the last switch on, where the set is known, or from the start where
  // there is none. Only after SI, ESC & @ or an escape sequence that switches
  // nothing is the set the one before, found from the start.
  std::size_t WholeCharacters(std::string_view bytes, unsigned char mode) const override {
    const std::size_t last = bytes.find_last_of(std::string_view("\x1B\x0E\x0F", 3));
    std::size_t from = 0;
    if (last != std::string_view::npos) {
      const std::string_view rest = bytes.substr(last);
      if (IsCut(rest, mode)) return last;
      unsigned char after = mode;
      const OwnCharacter character = DecodeAt(rest, after);
      const bool keeps_set = rest[0] == kShiftIn || (rest.size() > 1 && rest[1] == '&');
      if (keeps_set || character.code_point != kNoCharacter) {
        return OwnCodecBase::WholeCharacters(bytes, mode);
      }
      from = last + character.length;
      mode = after;
    }
    if (CurrentOf(mode) != kJisX0208) return bytes.size();
    std::size_t pairs_from = bytes.size();
    while (pairs_from > from && IsJisByte(static_cast<unsigned char>(bytes[pairs_from - 1]))) {
      --pairs_from;
    }
    return (bytes.size() - pairs_from) % 2 == 1 ? bytes.size() - 1 : bytes.size();
  }

  static std::size_t Put(std::string_view bytes, char* out) {
    std::memcpy(out, bytes.data(), bytes.size());
    return bytes.size();
  }

  // 50222 shifts katakana out and back in, within whichever set is on.
  std::size_t SwitchToKana(ShiftState& state, char* out) const {
    if (page_ == kIso2022JpKanaByEscapeCodePage) return SwitchTo(kKana, state, out);
    if (state.target == kShiftedKana) return 0;
    state.target_shifted_from = state.target;
    state.target = kShiftedKana;
    return Put({&kShiftOut, 1}, out);
  }

  std::size_t SwitchTo(Mode wanted, ShiftState& state, char* out) const {
    std::size_t written = 0;
    if (state.target == kShiftedKana) {
      written += Put({&kShiftIn, 1}, out);
      state.target = state.target_shifted_from;
    }
    if (state.target == wanted) return written;
    state.target = wanted;
    const std::string_view escape = wanted == kAscii  ? "\x1B(B"
                                    : wanted == kKana ? "\x1B(I"
                                                      : "\x1B$B";
    return written + Put(escape, out + written);
  }

  unsigned page_;
  const DoubleBytePage& jis_;
  std::unique_ptr<DoubleByteCodeTable> codes_;
  std::unique_ptr<std::array<Utf8Form, 94 * 94>> forms_;  // of each pair of JIS X 0208
};

}  // namespace

const OwnCodec& Iso2022JpCodec(unsigned page) {
  static const Iso2022Jp codecs[] = {Iso2022Jp(kIso2022JpCodePage),
                                     Iso2022Jp(kIso2022JpKanaByEscapeCodePage),
                                     Iso2022Jp(kIso2022JpKanaByShiftCodePage)};
  return codecs[page - kIso2022JpCodePage];
}

}  // namespace platform
