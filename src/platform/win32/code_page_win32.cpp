#include "platform/code_page.h"

#include <algorithm>
#include <limits>

#include "platform/win32/windows_api.h"

namespace platform {
namespace {

using TranslateFunction = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

// The Windows calls take a DWORD count; longer runs go in pieces.
void TranslateInPieces(TranslateFunction translate, char* bytes, std::size_t count) {
  do {
    DWORD piece =
        static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
    translate(bytes, bytes, piece);
    bytes += piece;
    count -= piece;
  } while (count > 0);
}

}  // namespace

CodePagePair SystemCodePages() { return {GetOEMCP(), GetACP()}; }

void OemToAnsiInPlace(char* bytes, std::size_t count) {
  TranslateInPieces(OemToCharBuffA, bytes, count);
}

void AnsiToOemInPlace(char* bytes, std::size_t count) {
  TranslateInPieces(CharToOemBuffA, bytes, count);
}

}  // namespace platform
