/*
 * Converts names between the ANSI code page and UTF-16 in two passes: a call without a buffer
 * measures the result, then a second fills a string of that size.
 */
#include <limits>

#include "platform/win32/path_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// The program's strings are in the ANSI code page, as the window's are.
constexpr UINT kNameCodePage = CP_ACP;

// Clamped because the conversions take an int, where -1 would mean null-terminated text.
int Length(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

std::wstring WideName(std::string_view name) {
  // The conversion call treats a length of 0 as an error.
  if (name.empty()) return {};
  const int count =
      MultiByteToWideChar(kNameCodePage, 0, name.data(), Length(name.size()), nullptr, 0);
  // An explicit input length leaves the terminating null out of `count`.
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(kNameCodePage, 0, name.data(), Length(name.size()), wide.data(), count);
  return wide;
}

std::string NarrowName(std::wstring_view name) {
  if (name.empty()) return {};
  // Counts bytes: in a double-byte code page one UTF-16 unit may need two.
  const int count = WideCharToMultiByte(kNameCodePage, 0, name.data(), Length(name.size()), nullptr,
                                        0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(kNameCodePage, 0, name.data(), Length(name.size()), narrow.data(), count,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace platform
