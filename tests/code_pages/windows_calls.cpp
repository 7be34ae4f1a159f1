/*
 * Wraps the two Windows conversion calls in standard strings and chains them through UTF-16 to
 * recode from one page to another.
 */
#include "windows_calls.h"

#include "platform/win32/windows_api.h"

std::u16string WindowsToUtf16(unsigned page, std::string_view text) {
  // MultiByteToWideChar fails on a length of 0, so empty text is answered without it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // One unit for each byte is room enough for UTF-8: four bytes make at most a surrogate pair, and
  // an invalid byte at most one U+FFFD.
  std::u16string out(text.size(), u'\0');
  const int written =
      MultiByteToWideChar(page, 0, text.data(), size, reinterpret_cast<wchar_t*>(out.data()), size);
  out.resize(static_cast<std::size_t>(written));
  return out;
}

// A UTF-16 unit becomes at most three bytes.
std::string WindowsFromUtf16(unsigned page, std::u16string_view text) {
  if (text.empty()) return {};
  std::string out(text.size() * 3, '\0');
  const int written = WideCharToMultiByte(page, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                          static_cast<int>(text.size()), out.data(),
                                          static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string WindowsRecode(unsigned from_page, unsigned to_page, std::string_view text) {
  return WindowsFromUtf16(to_page, WindowsToUtf16(from_page, text));
}
