#include "detection/markup.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/code_page_recoder.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsNameCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

// The longest tag, entity or escape sequence taken as one: what is longer is
// more likely text that holds a '<' or '&' of its own.
constexpr std::size_t kLongestTag = 512;
constexpr std::size_t kLongestEntity = 10;
constexpr std::size_t kLongestEscape = 32;

// How many bytes from `at` a tag takes: '<', then a letter, '/', '!' or
// '?', up to the '>'; 0 where none starts there. Brackets around bytes above
// 0x7F are text, or a tag whose attributes hold text: they stay.
std::size_t TagLength(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) return 0;
  const char next = bytes[at + 1];
  if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') return 0;
  const std::size_t end = bytes.find('>', at + 1);
  if (end == std::string_view::npos || end - at > kLongestTag) return 0;
  const std::string_view tag = bytes.substr(at, end - at + 1);
  const bool ascii = std::none_of(tag.begin(), tag.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return ascii ? tag.size() : 0;
}

// "&amp;", "&#233;", "&#xE9;".
std::size_t EntityLength(std::string_view bytes, std::size_t at) {
  std::size_t end = at + 1;
  while (end < bytes.size() && end - at <= kLongestEntity &&
         (IsNameCharacter(bytes[end]) || bytes[end] == '#'))
    ++end;
  return end < bytes.size() && bytes[end] == ';' && end > at + 1 ? end - at + 1 : 0;
}

// ESC '[', parameters (digits, ';', '?'), then the letter that ends it.
std::size_t EscapeLength(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size() || bytes[at + 1] != '[') return 0;
  std::size_t end = at + 2;
  while (end < bytes.size() && end - at <= kLongestEscape &&
         ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?'))
    ++end;
  return end < bytes.size() && IsAsciiLetter(bytes[end]) ? end - at + 1 : 0;
}

std::size_t MarkupLength(std::string_view bytes, std::size_t at) {
  switch (bytes[at]) {
    case '<':
      return TagLength(bytes, at);
    case '&':
      return EntityLength(bytes, at);
    case '\x1B':
      return EscapeLength(bytes, at);
    default:
      return 0;
  }
}

}  // namespace

std::string WithoutMarkup(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t next = bytes.find_first_of("<&\x1B", at);
    text.append(bytes.substr(at, next - at));
    if (next == std::string_view::npos) break;
    const std::size_t length = MarkupLength(bytes, next);
    text += length != 0 ? ' ' : bytes[next];
    at = next + std::max<std::size_t>(length, 1);
  }
  return text;
}

namespace {

// Where a declaration is looked for: the XML declaration comes first, an
// HTML meta in the head, an editor's line in the first two lines.
constexpr std::size_t kDeclarationSpan = 2048;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

// The name after the first of `keys` in `head`, past '=', ':', spaces and
// quotes.
std::optional<std::string> NameAfter(const std::string& head, std::string_view key) {
  std::size_t at = head.find(key);
  if (at == std::string::npos) return std::nullopt;
  at += key.size();
  while (at < head.size() && (head[at] == ' ' || head[at] == '"' || head[at] == '\'')) ++at;
  std::size_t end = at;
  while (end < head.size() && IsNameCharacter(head[end])) ++end;
  if (end == at) return std::nullopt;
  return head.substr(at, end - at);
}

}  // namespace

unsigned DeclaredPage(std::string_view bytes) {
  const std::string head = Lower(bytes.substr(0, kDeclarationSpan));
  for (std::string_view key : {"encoding=", "charset=", "coding:", "coding="}) {
    if (const std::optional<std::string> name = NameAfter(head, key)) {
      if (const std::optional<unsigned> page = platform::RecodableCodePageNamed(*name))
        return *page;
    }
  }
  return 0;
}
