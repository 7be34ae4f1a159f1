#include "detection/single_byte_scorer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/code_page_tables/recoding_tables.h"

namespace {

// The symbol each byte of a page reads as in a language, and what reading
// it costs beyond its place in the text.
struct SymbolMap {
  std::array<unsigned char, 256> symbol;
  std::array<unsigned char, 256> surcharge;
};

// Arabic's DOS page holds its letters in the shapes they take in a word,
// which the models take as the letters. A bit more for each such shape lets
// the page that holds the plain letters win where both read the same words.
constexpr unsigned char kPresentationFormSurcharge = 8;

bool IsPresentationForm(char16_t unit) {
  return (unit >= 0xFB50 && unit < 0xFE00) || (unit >= 0xFE70 && unit < 0xFF00);
}

unsigned char SymbolOf(const LanguageModel& language, char16_t unit) {
  auto found = std::lower_bound(
      language.symbols.begin(), language.symbols.end(), unit,
      [](const SymbolOfUnit& entry, char16_t wanted) { return entry.unit < wanted; });
  if (found != language.symbols.end() && found->unit == unit) return found->symbol;
  return unit < 0x80 ? kBoundarySymbol : kOtherSymbol;
}

SymbolMap MapOf(const platform::SingleBytePage& page, const LanguageModel& language) {
  SymbolMap map{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char16_t unit = byte < 0x80 ? static_cast<char16_t>(byte) : page.to_unicode[byte];
    map.symbol[byte] = SymbolOf(language, unit);
    map.surcharge[byte] = IsPresentationForm(unit) ? kPresentationFormSurcharge : 0;
  }
  return map;
}

// A language's model with its costs decoded, and the symbols each of its
// pages reads each byte as: made once, used for every text.
struct Model {
  const LanguageModel* language;
  std::vector<unsigned char> costs;
  std::vector<std::pair<const platform::SingleBytePage*, SymbolMap>> pages;

  unsigned Cost(unsigned previous, unsigned symbol) const {
    return costs[previous * language->symbol_count + symbol];
  }
};

unsigned HexValue(char digit) {
  return digit <= '9' ? static_cast<unsigned>(digit - '0')
                      : static_cast<unsigned>(digit - 'a' + 10);
}

// The costs come as text, two hex digits each, to keep the generated source small.
Model Prepare(const LanguageModel& language) {
  Model model{&language, {}, {}};
  const std::size_t count = std::size_t{language.symbol_count} * language.symbol_count;
  model.costs.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    model.costs[i] = static_cast<unsigned char>(HexValue(language.costs[2 * i]) * 16 +
                                                HexValue(language.costs[2 * i + 1]));
  }
  for (unsigned number : language.pages) {
    if (const platform::SingleBytePage* page = platform::FindSingleBytePage(number)) {
      model.pages.emplace_back(page, MapOf(*page, language));
    }
  }
  return model;
}

const std::vector<Model>& Models() {
  static const std::vector<Model> models = [] {
    std::vector<Model> prepared;
    for (const LanguageModel& language : LanguageModels()) prepared.push_back(Prepare(language));
    return prepared;
  }();
  return models;
}

// Where a byte above 0x7F takes part in a pair: at it, and just after it.
// What the pairs elsewhere cost is the same in every page of a language.
std::vector<std::size_t> PairsWithHighBytes(std::string_view bytes) {
  std::vector<std::size_t> pairs;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      if (pairs.empty() || pairs.back() != i) pairs.push_back(i);
      if (i + 1 < bytes.size()) pairs.push_back(i + 1);
    }
  }
  return pairs;
}

unsigned char ByteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// What the pairs of ASCII bytes alone cost in `model`: any of its pages reads them alike.
std::uint64_t AsciiCost(std::string_view bytes, const Model& model, const SymbolMap& map) {
  std::uint64_t total = 0;
  unsigned previous = kBoundarySymbol;
  bool previous_high = false;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    const bool high = value >= 0x80;
    const unsigned symbol = map.symbol[value];
    if (!high && !previous_high) total += model.Cost(previous, symbol);
    previous = symbol;
    previous_high = high;
  }
  return total;
}

// What the pairs at `pairs` cost as `map` reads them.
std::uint64_t HighCost(std::string_view bytes, const std::vector<std::size_t>& pairs,
                       const Model& model, const SymbolMap& map) {
  std::uint64_t total = 0;
  for (std::size_t i : pairs) {
    const unsigned previous = i == 0 ? kBoundarySymbol : map.symbol[ByteAt(bytes, i - 1)];
    total += model.Cost(previous, map.symbol[ByteAt(bytes, i)]) + map.surcharge[ByteAt(bytes, i)];
  }
  return total;
}

// A page read in the language that prices it cheapest in all; `cost` is
// what its bytes above 0x7F cost in that language.
struct PageReading {
  const platform::SingleBytePage* page;
  std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t cost = 0;
  const LanguageModel* language = nullptr;
};

// Every page some language is written in, each with its cheapest language:
// the language is chosen on all the text, the pages compared on the pairs
// their bytes above 0x7F take part in. The rest reads alike in every page,
// and priced too it would let the language of the ASCII text (often English
// left untranslated) outweigh what the few other characters say of the page.
std::vector<PageReading> PriceEveryPage(std::string_view bytes) {
  const std::vector<std::size_t> pairs = PairsWithHighBytes(bytes);
  std::vector<PageReading> readings;
  for (const Model& model : Models()) {
    if (model.pages.empty()) continue;
    const std::uint64_t ascii = AsciiCost(bytes, model, model.pages.front().second);
    for (const auto& [page, map] : model.pages) {
      auto reading = std::find_if(readings.begin(), readings.end(),
                                  [page](const PageReading& r) { return r.page == page; });
      if (reading == readings.end()) reading = readings.insert(readings.end(), {page});
      const std::uint64_t high = HighCost(bytes, pairs, model, map);
      if (ascii + high < reading->all) {
        reading->all = ascii + high;
        reading->cost = high;
        reading->language = model.language;
      }
    }
  }
  return readings;
}

using HighBytes = std::bitset<128>;

HighBytes HighBytesIn(std::string_view bytes) {
  HighBytes high;
  for (char byte : bytes) {
    if (static_cast<unsigned char>(byte) >= 0x80)
      high.set(static_cast<unsigned char>(byte) - 0x80u);
  }
  return high;
}

bool ReadAlike(const platform::SingleBytePage& a, const platform::SingleBytePage& b,
               const HighBytes& high) {
  for (unsigned i = 0; i < 128; ++i) {
    if (high[i] && a.to_unicode[0x80 + i] != b.to_unicode[0x80 + i]) return false;
  }
  return true;
}

// Windows' own pages first, then DOS's, then ISO's and KOI8.
int Usualness(unsigned page, unsigned preferred_oem, unsigned preferred_ansi) {
  if (page == preferred_ansi || page == preferred_oem) return 0;
  if (page == 874 || (page >= 1250 && page <= 1258)) return 1;
  return page < 1000 ? 2 : 3;
}

}  // namespace

SingleByteReading ReadAsSingleBytePage(std::string_view bytes, unsigned preferred_oem,
                                       unsigned preferred_ansi) {
  std::vector<PageReading> readings = PriceEveryPage(bytes);
  SingleByteReading result;
  if (readings.empty()) return result;
  const PageReading& best =
      *std::min_element(readings.begin(), readings.end(),
                        [](const PageReading& a, const PageReading& b) { return a.cost < b.cost; });
  const HighBytes high = HighBytesIn(bytes);
  const PageReading* chosen = &best;
  const PageReading* runner_up = nullptr;
  for (const PageReading& reading : readings) {
    if (!ReadAlike(*reading.page, *best.page, high)) {
      if (runner_up == nullptr || reading.cost < runner_up->cost) runner_up = &reading;
      continue;
    }
    if (Usualness(reading.page->number, preferred_oem, preferred_ansi) <
        Usualness(chosen->page->number, preferred_oem, preferred_ansi)) {
      chosen = &reading;
    }
  }
  result.page = chosen->page->number;
  result.language = best.language;
  result.cost = best.cost;
  if (runner_up != nullptr) {
    result.runner_up = runner_up->page->number;
    result.runner_up_cost = runner_up->cost;
  }
  return result;
}
