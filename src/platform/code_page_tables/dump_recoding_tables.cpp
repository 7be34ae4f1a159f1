// Prints what this system's MultiByteToWideChar and WideCharToMultiByte (flags 0,
// best fit, the default character) make of every recodable single-byte page, for
// generate.sh to turn into the Linux layer's recoding tables.
//
// Output, for each page:
//   "PAGE <page> DEFAULT <byte>"
//   256 lines "<byte> <UTF-16 unit>": the byte converted alone
//   "<unit> <byte>" for each UTF-16 unit that does not become the default byte
//   "END"
// in decimal, which awk reads as numbers. Exits with 1 if converting one byte or unit
// at a time and a whole buffer disagree, since the tables assume each goes alone.

#include <cstdio>
#include <vector>

#include "platform/code_page_recoder.h"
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

}  // namespace

int main() {
  bool agrees = true;
  for (const platform::RecodableCodePage& page : platform::RecodableCodePages()) {
    if (page.number != platform::kUtf8CodePage) agrees = DumpPage(page.number) && agrees;
  }
  return agrees ? 0 : 1;
}
