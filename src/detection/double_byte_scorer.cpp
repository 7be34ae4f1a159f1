#include "detection/double_byte_scorer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/code_page_tables/double_byte_pages.h"

namespace {

// A language's costs laid out by UTF-16 unit, so that pricing a character is
// one look-up: 64 KB a language, made once, used for every text.
struct PricedLanguage {
  const CharacterModel* language;
  std::vector<unsigned char> cost_of_unit;
};

PricedLanguage Prepare(const CharacterModel& language) {
  PricedLanguage priced{&language, std::vector<unsigned char>(0x10000, language.unseen_cost)};
  for (unsigned i = 0; i < language.count; ++i) {
    priced.cost_of_unit[language.characters[i]] = CostAt(language.costs, i);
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

CharacterKind KindOf(char16_t unit) {
  if (unit >= 0x80) return kNotAscii;
  if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) return kAsciiLetter;
  return unit >= u'0' && unit <= u'9' ? kAsciiDigit : kOtherAscii;
}

// What a reading says that a language may price: each character outside
// ASCII with the kind before it, and how often each kind of ASCII follows
// one. The single-byte pages price the same: the pairs a byte above 0x7F
// takes part in, at it and just after it.
struct Reading {
  std::vector<std::pair<char16_t, CharacterKind>> characters;
  std::array<std::uint32_t, 4> ascii_after{};
};

// How `page` reads `bytes`, or nothing where it reads some bytes as no
// character. The text starts as after a line end.
std::optional<Reading> ReadBytes(const platform::DoubleBytePage& page, std::string_view bytes,
                                 bool may_be_cut) {
  Reading reading;
  CharacterKind previous = kOtherAscii;
  for (std::size_t i = 0; i < bytes.size();) {
    const platform::DoubleByteCharacter character =
        platform::DecodeDoubleByte(page, bytes.substr(i));
    i += character.length;
    if (!character.valid) {
      if (may_be_cut && i == bytes.size()) break;
      return std::nullopt;
    }
    const CharacterKind kind = KindOf(character.unit);
    if (kind == kNotAscii) {
      reading.characters.emplace_back(character.unit, previous);
    } else if (previous == kNotAscii) {
      ++reading.ascii_after[kind];
    }
    previous = kind;
  }
  return reading;
}

std::uint64_t Price(const Reading& reading, const PricedLanguage& language) {
  const unsigned char* kinds = language.language->kind_costs;
  std::uint64_t total = 0;
  for (const auto& [unit, before] : reading.characters)
    total += unsigned{kinds[before * 4 + kNotAscii]} + language.cost_of_unit[unit];
  for (unsigned kind = 0; kind < 4; ++kind)
    total += std::uint64_t{kinds[kNotAscii * 4 + kind]} * reading.ascii_after[kind];
  return total;
}

// The reading of one page in the cheapest language written in it, or none
// where the page reads some bytes as no character.
std::optional<DoubleByteReading> ReadAs(unsigned number, std::string_view bytes, bool may_be_cut) {
  const platform::DoubleBytePage* page = platform::FindDoubleBytePage(number);
  if (page == nullptr) return std::nullopt;
  const std::optional<Reading> reading = ReadBytes(*page, bytes, may_be_cut);
  if (!reading) return std::nullopt;
  std::optional<DoubleByteReading> best;
  for (const PricedLanguage& language : PricedLanguages()) {
    const auto& pages = language.language->pages;
    if (std::find(pages.begin(), pages.end(), number) == pages.end()) continue;
    const std::uint64_t cost = Price(*reading, language);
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
