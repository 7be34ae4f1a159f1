#include <algorithm>
#include <array>

#include "platform/code_page_recoder.h"
#include "platform/code_page_recoder_own.h"
#include "platform/code_page_tables/utf8_codec.h"
#include "platform/win32/windows_api.h"

namespace platform {

// Windows does the work itself; the pair needs nothing prepared.
struct CodePageRecoder::Pages {};

namespace {

// Text goes through UTF-16 in pieces of at most this many bytes: a byte
// becomes at most one UTF-16 unit, so the piece's units fit a buffer as long.
constexpr std::size_t kPieceBytes = 4096;

using WideBuffer = std::array<wchar_t, kPieceBytes>;

// The UTF-16 units Windows makes of `bytes`, which fit a piece.
int ToWide(unsigned page, DWORD flags, std::string_view bytes, wchar_t* wide) {
  return MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()), wide,
                             static_cast<int>(kPieceBytes));
}

int FromWide(unsigned page, const wchar_t* wide, int units, char* out, std::size_t room) {
  return WideCharToMultiByte(page, 0, wide, units, out, static_cast<int>(room), nullptr, nullptr);
}

// Windows makes one U+FFFD of a sequence that the end of the bytes it is
// given cuts short together with all the bytes after it, so that a piece
// would decode otherwise than the whole text: UTF-8 is decoded by the
// recoder's own decoder, which agrees with Windows' but for that.
int Utf8ToWide(std::string_view bytes, wchar_t* wide) {
  const std::u16string units = Utf8PieceToUtf16(bytes);
  std::copy(units.begin(), units.end(), wide);
  return static_cast<int>(units.size());
}

// UTF-8 and the double-byte pages have bytes that are no character.
DWORD SourceFlags(unsigned page) {
  return page == kUtf8CodePage || IsDoubleBytePage(page) ? MB_ERR_INVALID_CHARS : 0;
}

// What one character at the start of some text is.
struct Character {
  std::size_t length = 1;
  bool valid = false;
  wchar_t units[2] = {};
  int unit_count = 0;
};

char32_t CodePointOf(const Character& character) {
  if (!character.valid) return kNotACharacter;
  if (character.unit_count == 1) return character.units[0];
  return 0x10000 + ((static_cast<char32_t>(character.units[0]) - 0xD800) << 10) +
         (static_cast<char32_t>(character.units[1]) - 0xDC00);
}

// A UTF-8 character is the shortest start that Windows decodes without
// complaint; when none of up to four bytes is one, the first byte is invalid.
Character Utf8CharacterAt(std::string_view text) {
  Character character;
  for (std::size_t length = 1; length <= std::min<std::size_t>(4, text.size()); ++length) {
    character.unit_count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                               static_cast<int>(length), character.units, 2);
    if (character.unit_count > 0) {
      character.length = length;
      character.valid = true;
      return character;
    }
  }
  return character;
}

// On a double-byte page a lead byte alone, or with a trail byte that makes
// no character, is invalid as Windows tells it: it decodes to the page's
// default character all the same.
Character CharacterAt(const CodePageRecoder& recoder, std::string_view text) {
  if (recoder.FromPage() == kUtf8CodePage) return Utf8CharacterAt(text);
  Character character;
  character.length = recoder.FirstCharacterLength(text);
  character.unit_count =
      MultiByteToWideChar(recoder.FromPage(), SourceFlags(recoder.FromPage()), text.data(),
                          static_cast<int>(character.length), character.units, 2);
  character.valid = character.unit_count > 0;
  return character;
}

// Whether `units` come back as themselves from the target page.
bool RoundTrips(unsigned to_page, const wchar_t* units, int unit_count) {
  std::array<char, 4 * kPieceBytes> bytes;
  int byte_count = FromWide(to_page, units, unit_count, bytes.data(), bytes.size());
  WideBuffer back;
  int back_count =
      ToWide(to_page, 0, {bytes.data(), static_cast<std::size_t>(byte_count)}, back.data());
  return back_count == unit_count && std::equal(units, units + unit_count, back.data());
}

// Whether every character of `piece`, whole characters that fit a piece, is
// valid and comes back from the target page as itself.
bool PieceIsExact(unsigned from_page, unsigned to_page, std::string_view piece) {
  WideBuffer wide;
  int units = ToWide(from_page, SourceFlags(from_page), piece, wide.data());
  return units > 0 && RoundTrips(to_page, wide.data(), units);
}

// The first character of `piece` that is not exact, where one is known to be;
// its offset counted from `piece_offset`.
std::optional<InexactCharacter> FirstInexactCharacter(const CodePageRecoder& recoder,
                                                      std::string_view piece,
                                                      std::size_t piece_offset) {
  for (std::size_t offset = 0; offset < piece.size();) {
    const Character character = CharacterAt(recoder, piece.substr(offset));
    if (!character.valid || !RoundTrips(recoder.ToPage(), character.units, character.unit_count)) {
      return InexactCharacter{piece_offset + offset, character.length, CodePointOf(character)};
    }
    offset += character.length;
  }
  return std::nullopt;
}

// The next piece of `rest`: at most kPieceBytes, and unless it is the last,
// whole characters, so the pieces recode as the whole text would.
std::string_view NextPiece(const CodePageRecoder& recoder, std::string_view rest) {
  std::string_view piece = rest.substr(0, kPieceBytes);
  return piece.size() < rest.size() ? piece.substr(0, recoder.WholeCharacters(piece)) : piece;
}

}  // namespace

CodePageRecoder::CodePageRecoder(unsigned from_page, unsigned to_page)
    : from_page_(from_page),
      to_page_(to_page),
      from_leads_(LeadByteRangesOf(from_page)),
      pages_(std::make_unique<Pages>()),
      own_(OwnPagesFor(from_page, to_page)) {}

CodePageRecoder::~CodePageRecoder() = default;

std::size_t CodePageRecoder::SystemRecode(std::string_view text, char* out) const {
  WideBuffer wide;
  std::size_t written = 0;
  while (!text.empty()) {
    std::string_view piece = NextPiece(*this, text);
    int units = from_page_ == kUtf8CodePage ? Utf8ToWide(piece, wide.data())
                                            : ToWide(from_page_, 0, piece, wide.data());
    written += static_cast<std::size_t>(
        FromWide(to_page_, wide.data(), units, out + written, kMaxBytesPerByte * piece.size()));
    text.remove_prefix(piece.size());
  }
  return written;
}

// The common case, all exact, costs a few calls a piece; the character that
// is not is then sought one character at a time.
std::optional<InexactCharacter> CodePageRecoder::SystemFirstInexact(std::string_view text) const {
  for (std::size_t offset = 0; offset < text.size();) {
    std::string_view piece = NextPiece(*this, text.substr(offset));
    if (!PieceIsExact(from_page_, to_page_, piece)) {
      if (auto found = FirstInexactCharacter(*this, piece, offset)) return found;
    }
    offset += piece.size();
  }
  return std::nullopt;
}

}  // namespace platform
