#include "platform/code_page.h"

#include <algorithm>
#include <array>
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

// The lead bytes of the system's pages, read once per process.
const LeadBytes& OemLeadBytes() {
  static const LeadBytes lead_bytes = LeadBytesOf(GetOEMCP());
  return lead_bytes;
}

const LeadBytes& AnsiLeadBytes() {
  static const LeadBytes lead_bytes = LeadBytesOf(GetACP());
  return lead_bytes;
}

// Text goes through UTF-16 in pieces of whole characters of at most this many
// bytes: a byte becomes at most one UTF-16 unit, and a unit at most two bytes.
constexpr std::size_t kPieceBytes = 4096;

// What OemToCharBuffA and CharToOemBuffA do, through UTF-16 with the same
// pages and flags, with room for all that comes out.
std::size_t TranslatePieceUncut(UINT from_page, UINT to_page, const char* from, std::size_t count,
                                char* to) {
  std::array<wchar_t, kPieceBytes> wide;
  const int units = MultiByteToWideChar(from_page, 0, from, static_cast<int>(count), wide.data(),
                                        static_cast<int>(wide.size()));
  if (units <= 0) return 0;
  const int written =
      WideCharToMultiByte(to_page, 0, wide.data(), units, to,
                          static_cast<int>(kMostTranslatedBytes * count), nullptr, nullptr);
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

std::size_t TranslateUncut(UINT from_page, const LeadBytes& lead_bytes, UINT to_page,
                           const char* from, std::size_t count, char* to) {
  std::size_t written = 0;
  while (count > 0) {
    std::size_t piece = std::min(count, kPieceBytes);
    if (piece < count) piece = WholeCharacters(lead_bytes, from, piece);
    written += TranslatePieceUncut(from_page, to_page, from, piece, to + written);
    from += piece;
    count -= piece;
  }
  return written;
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

// A single-byte page gives a byte for a byte, as the calls themselves do.
std::size_t TranslateOemToAnsiUncut(const char* from, std::size_t count, char* to) {
  if (!OemLeadBytes().any) {
    TranslateOemToAnsi(from, to, count);
    return count;
  }
  return TranslateUncut(CP_OEMCP, OemLeadBytes(), CP_ACP, from, count, to);
}

std::size_t TranslateAnsiToOemUncut(const char* from, std::size_t count, char* to) {
  if (!AnsiLeadBytes().any) {
    TranslateAnsiToOem(from, to, count);
    return count;
  }
  return TranslateUncut(CP_ACP, AnsiLeadBytes(), CP_OEMCP, from, count, to);
}

std::size_t WholeOemCharacters(const char* bytes, std::size_t count) {
  return WholeCharacters(OemLeadBytes(), bytes, count);
}

std::size_t WholeAnsiCharacters(const char* bytes, std::size_t count) {
  return WholeCharacters(AnsiLeadBytes(), bytes, count);
}

// The system pair goes through the Windows calls, which say how Windows
// itself translates it.
const ByteTable* OemToAnsiTable() { return nullptr; }
const ByteTable* AnsiToOemTable() { return nullptr; }

}  // namespace platform
