// Prints what this system's MultiByteToWideChar and WideCharToMultiByte (flags 0,
// best fit, the default character) make of every recodable page, for generate.sh
// to turn into the Linux layer's recoding tables.
//
// usage: dump-recoding-tables                the single-byte pages
//        dump-recoding-tables --double-byte  the double-byte pages (932, 936, 949, 950,
//                                            1361, 20932)
// The pages of the recoder's own codecs are left out: Windows does not convert them alike.
//
// Output, for each single-byte page:
//   "PAGE <page> DEFAULT <byte>"
//   256 lines "<byte> <UTF-16 unit>": the byte converted alone
//   "<unit> <byte>" for each UTF-16 unit that does not become the default byte
//   "END"
// in decimal, which awk reads as numbers. Exits with 1 if converting one byte or unit
// at a time and a whole buffer disagree, since the tables assume each goes alone.
//
// For each double-byte page, in hexadecimal:
//   "DOUBLE <page> DEFAULT <code> UNIDEFAULT <unit>"
//   "LEADS <byte> ..."
//   256 lines "<byte> <UTF-16 unit> <1 if a character, 0 if not>": each byte alone
//   "<code> <unit>" for each lead and trail byte that make a character
//   "UNITS", then "<unit> <code>" for each UTF-16 unit that does not become the
//   default code (a code above FF is a lead byte, then a trail byte)
//   "END"
// Exits with 1 if a lead byte and the byte after it decode otherwise than
// TwoByteRuleHolds expects, or a whole buffer otherwise than the pieces.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page_catalogue.h"
#include "platform/win32/windows_api.h"

namespace {

constexpr unsigned kUnits = 0x10000;

wchar_t ByteToUnit(unsigned page, unsigned byte) {
  const char in = static_cast<char>(byte);
  wchar_t unit = 0;
  MultiByteToWideChar(page, 0, &in, 1, &unit, 1);
  return unit;
}

unsigned char UnitToByte(unsigned page, unsigned unit) {
  const auto in = static_cast<wchar_t>(unit);
  char out[4] = {};
  const int written = WideCharToMultiByte(page, 0, &in, 1, out, sizeof out, nullptr, nullptr);
  if (written != 1)
    std::fprintf(stderr, "page %u: unit %04X gives %d bytes\n", page, unit, written);
  return static_cast<unsigned char>(out[0]);
}

bool WholeBytesAgree(unsigned page, const std::vector<wchar_t>& single) {
  char in[256];
  wchar_t out[256];
  for (unsigned byte = 0; byte < 256; ++byte) in[byte] = static_cast<char>(byte);
  const int written = MultiByteToWideChar(page, 0, in, 256, out, 256);
  bool agrees = written == 256;
  for (unsigned byte = 0; agrees && byte < 256; ++byte) agrees = out[byte] == single[byte];
  if (!agrees) std::fprintf(stderr, "page %u: bytes convert differently in a whole buffer\n", page);
  return agrees;
}

// Every unit in one buffer: DBFF DC00 in it is the one surrogate pair.
bool WholeUnitsAgree(unsigned page, const std::vector<unsigned char>& single) {
  std::vector<wchar_t> in(kUnits);
  std::vector<char> out(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) in[unit] = static_cast<wchar_t>(unit);
  const int written =
      WideCharToMultiByte(page, 0, in.data(), kUnits, out.data(), kUnits, nullptr, nullptr);
  bool agrees = written == static_cast<int>(kUnits);
  for (unsigned unit = 0; agrees && unit < kUnits; ++unit) {
    agrees = static_cast<unsigned char>(out[unit]) == single[unit];
  }
  if (!agrees) std::fprintf(stderr, "page %u: units convert differently in a whole buffer\n", page);
  return agrees;
}

bool DumpPage(unsigned page) {
  CPINFO info{};
  GetCPInfo(page, &info);
  const unsigned default_byte = info.DefaultChar[0];
  std::printf("PAGE %u DEFAULT %u\n", page, default_byte);
  std::vector<wchar_t> to_unicode(256);
  for (unsigned byte = 0; byte < 256; ++byte) {
    to_unicode[byte] = ByteToUnit(page, byte);
    std::printf("%u %u\n", byte, static_cast<unsigned>(to_unicode[byte]));
  }
  std::vector<unsigned char> from_unicode(kUnits);
  for (unsigned unit = 0; unit < kUnits; ++unit) {
    from_unicode[unit] = UnitToByte(page, unit);
    if (from_unicode[unit] != default_byte) std::printf("%u %u\n", unit, from_unicode[unit]);
  }
  std::printf("END\n");
  const bool bytes_agree = WholeBytesAgree(page, to_unicode);
  return WholeUnitsAgree(page, from_unicode) && bytes_agree;
}

bool IsDoubleBytePage(unsigned page) {
  CPINFO info{};
  return GetCPInfo(page, &info) && info.MaxCharSize == 2;
}

std::vector<bool> LeadBytesOf(unsigned page) {
  CPINFO info{};
  GetCPInfo(page, &info);
  std::vector<bool> lead(256);
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    for (unsigned byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte) lead[byte] = true;
  }
  return lead;
}

std::u16string Decode(unsigned page, DWORD flags, const char* bytes, int count) {
  wchar_t units[8] = {};
  const int written = MultiByteToWideChar(page, flags, bytes, count, units, 8);
  return std::u16string(units, units + (written > 0 ? written : 0));
}

// The rule the Linux layer decodes by: a lead byte and any byte but NUL after
// it are one character, the default unit where they are none; a lead byte
// before NUL or at the end is the default unit alone.
bool TwoByteRuleHolds(unsigned page, unsigned lead, unsigned trail, char16_t default_unit,
                      const std::u16string& got) {
  const std::u16string expected =
      trail == 0 ? std::u16string{default_unit, u'\0'} : got.substr(0, 1);
  const bool holds = got == expected && (trail == 0 || got.size() == 1);
  if (!holds)
    std::fprintf(stderr, "page %u: %02X %02X breaks the two-byte rule\n", page, lead, trail);
  return holds;
}

// Every pair of one lead byte in one buffer decodes as the pairs alone.
bool LeadRowAgrees(unsigned page, unsigned lead, const std::u16string& alone) {
  std::string bytes;
  for (unsigned trail = 1; trail < 256; ++trail) {
    bytes += static_cast<char>(lead);
    bytes += static_cast<char>(trail);
  }
  std::vector<wchar_t> units(bytes.size());
  const int written = MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()),
                                          units.data(), static_cast<int>(units.size()));
  const bool agrees = written == 255 && std::equal(alone.begin(), alone.end(), units.begin());
  if (!agrees)
    std::fprintf(stderr, "page %u: lead %02X decodes otherwise in a buffer\n", page, lead);
  return agrees;
}

bool DumpPairs(unsigned page, const std::vector<bool>& lead_bytes, char16_t default_unit) {
  bool agrees = true;
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!lead_bytes[lead]) continue;
    std::u16string row;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string got = Decode(page, 0, pair, 2);
      agrees = TwoByteRuleHolds(page, lead, trail, default_unit, got) && agrees;
      if (trail == 0) continue;
      row += got.substr(0, 1);
      // MB_ERR_INVALID_CHARS tells a character that is the default unit from none.
      if (!Decode(page, MB_ERR_INVALID_CHARS, pair, 2).empty()) {
        std::printf("%04X %04X\n", lead << 8 | trail, static_cast<unsigned>(got[0]));
      }
    }
    agrees = LeadRowAgrees(page, lead, row) && agrees;
  }
  return agrees;
}

unsigned UnitToCode(unsigned page, wchar_t unit) {
  char out[4] = {};
  const int written = WideCharToMultiByte(page, 0, &unit, 1, out, sizeof out, nullptr, nullptr);
  const auto first = static_cast<unsigned char>(out[0]);
  return written == 2 ? (first << 8 | static_cast<unsigned char>(out[1])) : first;
}

// Every unit in one buffer gives the codes of the units alone, one after another.
bool DumpUnits(unsigned page, unsigned default_code) {
  std::printf("UNITS\n");
  std::vector<wchar_t> all(kUnits);
  std::string expected;
  for (unsigned unit = 0; unit < kUnits; ++unit) {
    all[unit] = static_cast<wchar_t>(unit);
    const unsigned code = UnitToCode(page, all[unit]);
    if (code != default_code) std::printf("%04X %04X\n", unit, code);
    if (code > 0xFF) expected += static_cast<char>(code >> 8);
    expected += static_cast<char>(code & 0xFF);
  }
  std::string whole(2 * kUnits, '\0');
  const int written = WideCharToMultiByte(page, 0, all.data(), kUnits, whole.data(),
                                          static_cast<int>(whole.size()), nullptr, nullptr);
  const bool agrees =
      written >= 0 && whole.substr(0, static_cast<std::size_t>(written)) == expected;
  if (!agrees) std::fprintf(stderr, "page %u: units encode otherwise in a buffer\n", page);
  return agrees;
}

bool DumpDoubleBytePage(unsigned page) {
  CPINFOEXA info{};
  GetCPInfoExA(page, 0, &info);
  const unsigned default_code = info.DefaultChar[1] != 0
                                    ? (info.DefaultChar[0] << 8 | info.DefaultChar[1])
                                    : info.DefaultChar[0];
  const auto default_unit = static_cast<char16_t>(info.UnicodeDefaultChar);
  std::printf("DOUBLE %u DEFAULT %04X UNIDEFAULT %04X\nLEADS", page, default_code,
              static_cast<unsigned>(default_unit));
  const std::vector<bool> lead_bytes = LeadBytesOf(page);
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (lead_bytes[byte]) std::printf(" %02X", byte);
  }
  std::printf("\n");
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    const bool valid = !Decode(page, MB_ERR_INVALID_CHARS, &in, 1).empty();
    std::printf("%02X %04X %d\n", byte, static_cast<unsigned>(Decode(page, 0, &in, 1)[0]), valid);
  }
  const bool pairs_agree = DumpPairs(page, lead_bytes, default_unit);
  const bool units_agree = DumpUnits(page, default_code);
  std::printf("END\n");
  return pairs_agree && units_agree;
}

}  // namespace

int main(int argc, char** argv) {
  const bool double_byte = argc > 1 && std::strcmp(argv[1], "--double-byte") == 0;
  bool agrees = true;
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    if (page.number == platform::kUtf8CodePage || platform::IsOwnCodecPage(page.number)) continue;
    if (IsDoubleBytePage(page.number) != double_byte) continue;
    agrees = (double_byte ? DumpDoubleBytePage(page.number) : DumpPage(page.number)) && agrees;
  }
  return agrees ? 0 : 1;
}
