// Prints what this system's OemToCharBuffA and CharToOemBuffA make of every
// byte value, for generate.sh to turn into the Linux layer's tables.
//
// usage: dump-code-page-table              the pair, then one line per byte
//        dump-code-page-table --code-pages the pair only
//        dump-code-page-table --locales    "<name> <oem> <ansi>" for every locale Windows knows
//
// Output: "OEM <page> ANSI <page>", then 256 lines "<byte> <oem-to-ansi> <ansi-to-oem>"
// in hexadecimal. Exits with 1 if translating the bytes one at a time and as one
// 256-byte buffer disagree, since the tables assume a byte translates alone.

#include <cstdio>
#include <cstring>

#include "platform/win32/windows_api.h"

namespace {

using TranslateFunction = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

void TranslateEachByte(TranslateFunction translate, unsigned char (&out)[256]) {
  for (unsigned value = 0; value < 256; ++value) {
    char in = static_cast<char>(value);
    char result = 0;
    translate(&in, &result, 1);
    out[value] = static_cast<unsigned char>(result);
  }
}

bool WholeBufferAgrees(TranslateFunction translate, const unsigned char (&single)[256],
                       const char* name) {
  char in[256];
  char out[256];
  for (unsigned value = 0; value < 256; ++value) in[value] = static_cast<char>(value);
  translate(in, out, 256);
  bool agrees = true;
  for (unsigned value = 0; value < 256; ++value) {
    auto whole = static_cast<unsigned char>(out[value]);
    if (whole != single[value]) {
      std::fprintf(stderr, "%s: byte %02X gives %02X alone but %02X in a whole buffer\n", name,
                   value, single[value], whole);
      agrees = false;
    }
  }
  return agrees;
}

BOOL CALLBACK PrintLocale(LPWSTR name, DWORD, LPARAM) {
  DWORD oem = 0;
  DWORD ansi = 0;
  GetLocaleInfoEx(name, LOCALE_IDEFAULTCODEPAGE | LOCALE_RETURN_NUMBER,
                  reinterpret_cast<LPWSTR>(&oem), sizeof oem / sizeof(WCHAR));
  GetLocaleInfoEx(name, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                  reinterpret_cast<LPWSTR>(&ansi), sizeof ansi / sizeof(WCHAR));
  std::printf("%ls %lu %lu %04lX\n", name, static_cast<unsigned long>(oem),
              static_cast<unsigned long>(ansi),
              static_cast<unsigned long>(LocaleNameToLCID(name, LOCALE_ALLOW_NEUTRAL_NAMES)));
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--locales") == 0) {
    return EnumSystemLocalesEx(PrintLocale, LOCALE_ALL, 0, nullptr) ? 0 : 1;
  }
  std::printf("OEM %u ANSI %u\n", GetOEMCP(), GetACP());
  if (argc > 1 && std::strcmp(argv[1], "--code-pages") == 0) return 0;

  unsigned char oem_to_ansi[256];
  unsigned char ansi_to_oem[256];
  TranslateEachByte(OemToCharBuffA, oem_to_ansi);
  TranslateEachByte(CharToOemBuffA, ansi_to_oem);
  for (unsigned value = 0; value < 256; ++value) {
    std::printf("%02X %02X %02X\n", value, oem_to_ansi[value], ansi_to_oem[value]);
  }

  bool agrees = WholeBufferAgrees(OemToCharBuffA, oem_to_ansi, "OemToCharBuffA");
  agrees = WholeBufferAgrees(CharToOemBuffA, ansi_to_oem, "CharToOemBuffA") && agrees;
  return agrees ? 0 : 1;
}
