/*
 * Converts the text values of a design into integers, booleans and lists, and raises EDesignError
 * with the property's name and text where an integer, boolean or set is malformed.
 */
#include "gui/design.h"

#include <charconv>

namespace {

[[noreturn]] void BadValue(const DesignProperty& property, const char* expected) {
  throw EDesignError("property " + std::string(property.name) + ": \"" +
                     std::string(property.value) + "\" is not " + expected);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

int DesignInteger(const DesignProperty& property) {
  int value = 0;
  const char* end = property.value.data() + property.value.size();
  auto [stop, error] = std::from_chars(property.value.data(), end, value);
  // from_chars stops at the first character that is no digit: "12px" gives 12 but leaves `stop`
  // before `end`, so it is refused, as are a leading space and a number too large for int.
  if (error != std::errc() || stop != end || property.value.empty()) BadValue(property, "a number");
  return value;
}

bool DesignBoolean(const DesignProperty& property) {
  if (property.value == "True") return true;
  if (property.value == "False") return false;
  BadValue(property, "True or False");
}

std::vector<std::string> DesignList(const DesignProperty& property) {
  std::vector<std::string> items;
  std::string_view rest = property.value;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    items.emplace_back(rest.substr(0, end));
    // A final line break adds no item, while an empty line before it does: "a\n\nb\n" gives "a",
    // "" and "b".
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return items;
}

std::vector<std::string> DesignSet(const DesignProperty& property) {
  std::string_view text = property.value;
  // The size check keeps a lone "[" from reaching the substr below, where size minus 2 would wrap
  // around.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') BadValue(property, "a set");
  std::vector<std::string> members;
  std::string_view rest = text.substr(1, text.size() - 2);
  // "[a, b]" gives "a" and "b"; "[]" and "[ ]" give no members, and a comma at the end adds none.
  while (!Trimmed(rest).empty()) {
    std::size_t comma = rest.find(',');
    members.emplace_back(Trimmed(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return members;
}
