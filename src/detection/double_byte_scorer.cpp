#include "detection/double_byte_scorer.h"

#include <algorithm>
#include <optional>

#include "platform/code_page_tables/double_byte_pages.h"

namespace {

unsigned HexValue(char digit) {
  return digit <= '9' ? static_cast<unsigned>(digit - '0')
                      : static_cast<unsigned>(digit - 'a' + 10);
}

// A language's costs laid out by UTF-16 unit, so that pricing a character is
// one look-up: 64 KB a language, made once, used for every text.
struct PricedLanguage {
  const CharacterModel* language;
  std::vector<unsigned char> cost_of_unit;
};

PricedLanguage Prepare(const CharacterModel& language) {
  PricedLanguage priced{&language, std::vector<unsigned char>(0x10000, language.unseen_cost)};
  for (unsigned i = 0; i < language.count; ++i) {
    priced.cost_of_unit[language.characters[i]] = static_cast<unsigned char>(
        HexValue(language.costs[2 * i]) * 16 + HexValue(language.costs[2 * i + 1]));
  }
  return priced;
}

const std::vector<PricedLanguage>& PricedLanguages() {
  static const std::vector<PricedLanguage> languages = [] {
    std::vector<PricedLanguage> prepared;
    for (const CharacterModel& language : CharacterModels()) prepared.push_back(Prepare(language));
    return prepared;
  }();
  return languages;
}

// The characters outside ASCII that `page` reads `bytes` as, or nothing where
// it reads some bytes as no character. ASCII reads alike in every page, and
// its letters say nothing of which double-byte page is meant.
std::optional<std::vector<char16_t>> HighCharacters(const platform::DoubleBytePage& page,
                                                    std::string_view bytes, bool may_be_cut) {
  std::vector<char16_t> characters;
  for (std::size_t i = 0; i < bytes.size();) {
    const platform::DoubleByteCharacter character =
        platform::DecodeDoubleByte(page, bytes.substr(i));
    if (!character.valid && !(may_be_cut && i + 1 == bytes.size())) return std::nullopt;
    if (character.valid && character.unit >= 0x80) characters.push_back(character.unit);
    i += character.length;
  }
  return characters;
}

std::uint64_t Price(const std::vector<char16_t>& characters, const PricedLanguage& language) {
  std::uint64_t total = 0;
  for (char16_t unit : characters) total += language.cost_of_unit[unit];
  return total;
}

// The reading of one page in the cheapest language written in it, or none
// where the page reads some bytes as no character.
std::optional<DoubleByteReading> ReadAs(unsigned number, std::string_view bytes, bool may_be_cut) {
  const platform::DoubleBytePage* page = platform::FindDoubleBytePage(number);
  if (page == nullptr) return std::nullopt;
  const auto characters = HighCharacters(*page, bytes, may_be_cut);
  if (!characters) return std::nullopt;
  std::optional<DoubleByteReading> best;
  for (const PricedLanguage& language : PricedLanguages()) {
    const auto& pages = language.language->pages;
    if (std::find(pages.begin(), pages.end(), number) == pages.end()) continue;
    const std::uint64_t cost = Price(*characters, language);
    if (!best || cost < best->cost) best = DoubleByteReading{number, language.language, cost};
  }
  return best;
}

// Each page some language is written in, once, in the models' order.
std::vector<unsigned> DoubleBytePages() {
  std::vector<unsigned> pages;
  for (const CharacterModel& language : CharacterModels()) {
    for (unsigned page : language.pages) {
      if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
  }
  return pages;
}

}  // namespace

std::vector<DoubleByteReading> ReadAsDoubleBytePages(std::string_view bytes, bool may_be_cut) {
  static const std::vector<unsigned> pages = DoubleBytePages();
  std::vector<DoubleByteReading> readings;
  for (unsigned page : pages) {
    if (auto reading = ReadAs(page, bytes, may_be_cut)) readings.push_back(*reading);
  }
  return readings;
}
