#include <algorithm>
#include <string>

#include "platform/code_page_tables/code_page_tables.h"

namespace platform {
namespace {

struct LocaleCodePages {
  const char* name;  // Windows' name: language[-Script][-TERRITORY]
  CodePagePair pair;
};

// The locales Windows can run as the system locale, sorted by name. Those on
// 437/1252 are left out, since every other name gets that pair too.
constexpr LocaleCodePages kLocales[] = {
#include "platform/code_page_tables/locale_code_pages.inc"
};

constexpr CodePagePair kDefaultPair{437, 1252};

// The glibc modifiers that Wine takes for a script, so "sr_RS@latin" means
// sr-Latn-RS. Other modifiers ("@euro") do not change the locale.
struct ScriptModifier {
  std::string_view modifier;
  std::string_view script;
};
constexpr ScriptModifier kScriptModifiers[] = {
    {"arabic", "Arab"},   {"cherokee", "Cher"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"},
    {"gurmukhi", "Guru"}, {"javanese", "Java"}, {"latin", "Latn"},    {"mongolian", "Mong"},
    {"syriac", "Syrc"},   {"tibetan", "Tibt"},  {"tifinagh", "Tfng"}, {"vai", "Vaii"},
    {"yi", "Yiii"},
};

// Names Wine takes as another locale's: glibc names these languages without
// the script, or by another language code, that Windows' names carry.
struct LocaleAlias {
  std::string_view name;
  std::string_view windows_name;
};
constexpr LocaleAlias kAliases[] = {
    {"chr-US", "chr-Cher-US"},
    {"ckb-IQ", "ku-Arab-IQ"},
    {"ff-SN", "ff-Latn-SN"},
    {"tg-TJ", "tg-Cyrl-TJ"},
};

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return ToLower(x) < ToLower(y); });
}

// "language[_TERRITORY][.codeset][@modifier]" as the Windows name Wine looks up.
// The code set plays no part: Wine takes the pages from the locale alone.
std::string WindowsLocaleName(std::string_view posix_name) {
  std::string_view modifier;
  if (std::size_t at = posix_name.find('@'); at != std::string_view::npos) {
    modifier = posix_name.substr(at + 1);
    posix_name = posix_name.substr(0, at);
  }
  posix_name = posix_name.substr(0, posix_name.find('.'));
  std::string_view language = posix_name.substr(0, posix_name.find('_'));
  std::string_view territory;
  if (language.size() < posix_name.size()) territory = posix_name.substr(language.size() + 1);

  // Saho is a language of its own to Windows, not a form of Afar.
  if (modifier == "saaho") language = "ssy";

  std::string name(language);
  for (const ScriptModifier& script : kScriptModifiers) {
    if (modifier == script.modifier) name.append("-").append(script.script);
  }
  if (!territory.empty()) name.append("-").append(territory);
  // Valencian Catalan is a locale of its own, ca-ES-valencia.
  if (modifier == "valencia") name.append("-valencia");
  for (const LocaleAlias& alias : kAliases) {
    if (EqualIgnoringCase(name, alias.name)) return std::string(alias.windows_name);
  }
  return name;
}

}  // namespace

CodePagePair CodePagesForLocale(std::string_view locale_name) {
  const std::string name = WindowsLocaleName(locale_name);
  // "C", "POSIX" and unknown names are not in the table and get the default.
  const auto* found = std::lower_bound(std::begin(kLocales), std::end(kLocales), name,
                                       [](const LocaleCodePages& entry, const std::string& key) {
                                         return LessIgnoringCase(entry.name, key);
                                       });
  if (found != std::end(kLocales) && EqualIgnoringCase(found->name, name)) return found->pair;
  return kDefaultPair;
}

}  // namespace platform
