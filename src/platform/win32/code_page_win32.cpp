#include "platform/code_page.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

using TranslateFunction = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

// The Windows calls take a DWORD count; longer runs go in pieces.
void TranslateInPieces(TranslateFunction translate, const char* from, char* to, std::size_t count) {
  do {
    DWORD piece =
        static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
    translate(from, to, piece);
    from += piece;
    to += piece;
    count -= piece;
  } while (count > 0);
}

// The bytes that open a two-byte character in one code page; none on the
// 8-bit pages.
struct LeadBytes {
  bool any = false;
  bool lead[256] = {};
};

// Windows gives the lead bytes as up to five ranges, ended by a zero pair.
LeadBytes LeadBytesOf(UINT code_page) {
  LeadBytes result;
  CPINFO info{};
  if (!GetCPInfo(code_page, &info)) return result;
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    for (unsigned byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte) {
      result.lead[byte] = result.any = true;
    }
  }
  return result;
}

// Steps from character to character; a lead byte takes the byte after it.
std::size_t WholeCharacters(const LeadBytes& lead_bytes, const char* bytes, std::size_t count) {
  if (!lead_bytes.any) return count;
  std::size_t i = 0;
  while (i < count) i += lead_bytes.lead[static_cast<unsigned char>(bytes[i])] ? 2 : 1;
  return i > count ? count - 1 : count;
}

// The bytes before the first `stop`, or all `count`.
std::size_t BytesBefore(const char* bytes, std::size_t count, char stop) {
  const void* found = std::memchr(bytes, stop, count);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes)
                          : count;
}

}  // namespace

CodePagePair SystemCodePages() { return {GetOEMCP(), GetACP()}; }

void TranslateOemToAnsi(const char* from, char* to, std::size_t count) {
  TranslateInPieces(OemToCharBuffA, from, to, count);
}

void TranslateAnsiToOem(const char* from, char* to, std::size_t count) {
  TranslateInPieces(CharToOemBuffA, from, to, count);
}

std::size_t TranslateOemToAnsiUntil(const char* from, char* to, std::size_t count, char stop) {
  std::size_t before = BytesBefore(from, count, stop);
  if (before > 0) TranslateInPieces(OemToCharBuffA, from, to, before);
  return before;
}

std::size_t TranslateAnsiToOemUntil(const char* from, char* to, std::size_t count, char stop) {
  std::size_t before = BytesBefore(from, count, stop);
  if (before > 0) TranslateInPieces(CharToOemBuffA, from, to, before);
  return before;
}

// The pages are the system's: they are read once per process.
std::size_t WholeOemCharacters(const char* bytes, std::size_t count) {
  static const LeadBytes lead_bytes = LeadBytesOf(GetOEMCP());
  return WholeCharacters(lead_bytes, bytes, count);
}

std::size_t WholeAnsiCharacters(const char* bytes, std::size_t count) {
  static const LeadBytes lead_bytes = LeadBytesOf(GetACP());
  return WholeCharacters(lead_bytes, bytes, count);
}

// The system pair goes through the Windows calls, which say how Windows
// itself translates it.
const ByteTable* OemToAnsiTable() { return nullptr; }
const ByteTable* AnsiToOemTable() { return nullptr; }

}  // namespace platform
