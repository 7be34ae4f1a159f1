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

struct Model {
  const LanguageModel* language;
  std::vector<unsigned char> costs;
};

unsigned HexValue(char digit) {
  return digit <= '9' ? static_cast<unsigned>(digit - '0')
                      : static_cast<unsigned>(digit - 'a' + 10);
}

// The costs come as text, two hex digits each, to keep the generated source small.
Model Decode(const LanguageModel& language) {
  Model model{&language, {}};
  const std::size_t count = std::size_t{language.symbol_count} * language.symbol_count;
  model.costs.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    model.costs[i] = static_cast<unsigned char>(HexValue(language.costs[2 * i]) * 16 +
                                                HexValue(language.costs[2 * i + 1]));
  }
  return model;
}

const std::vector<Model>& Models() {
  static const std::vector<Model> models = [] {
    std::vector<Model> decoded;
    for (const LanguageModel& language : LanguageModels()) decoded.push_back(Decode(language));
    return decoded;
  }();
  return models;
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

// What the symbols `bytes` become cost, pair by pair from a boundary: in
// all, which tells the language, and over the pairs a byte above 0x7F takes
// part in, which tells the page. The rest reads alike in every page, and
// would let the language of the ASCII text (often English left untranslated)
// outweigh what the few other characters say of the page.
struct Costs {
  std::uint64_t all = 0;
  std::uint64_t high = 0;
};

Costs CostOf(std::string_view bytes, const SymbolMap& map, const Model& model) {
  const unsigned size = model.language->symbol_count;
  const unsigned char* costs = model.costs.data();
  Costs total;
  unsigned previous = kBoundarySymbol;
  bool previous_high = false;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    const unsigned symbol = map.symbol[value];
    const bool high = value >= 0x80;
    const unsigned cost = costs[previous * size + symbol] + map.surcharge[value];
    total.all += cost;
    if (high || previous_high) total.high += cost;
    previous = symbol;
    previous_high = high;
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

// Every page some language is written in, each with its cheapest language.
std::vector<PageReading> PriceEveryPage(std::string_view bytes) {
  std::vector<PageReading> readings;
  for (const Model& model : Models()) {
    for (unsigned number : model.language->pages) {
      const platform::SingleBytePage* page = platform::FindSingleBytePage(number);
      if (page == nullptr) continue;
      auto reading = std::find_if(readings.begin(), readings.end(),
                                  [page](const PageReading& r) { return r.page == page; });
      if (reading == readings.end()) reading = readings.insert(readings.end(), {page});
      const Costs costs = CostOf(bytes, MapOf(*page, *model.language), model);
      if (costs.all < reading->all) {
        reading->all = costs.all;
        reading->cost = costs.high;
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
  if (runner_up != nullptr) {
    result.runner_up = runner_up->page->number;
    const auto high_count = std::count_if(bytes.begin(), bytes.end(), [](char byte) {
      return static_cast<unsigned char>(byte) >= 0x80;
    });
    result.margin = static_cast<double>(runner_up->cost - best.cost) / 8.0 /
                    static_cast<double>(std::max<std::ptrdiff_t>(1, high_count));
  }
  return result;
}
