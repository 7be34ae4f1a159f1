#include "detection/single_byte_scorer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <vector>

#include "detection/unicode_ranges.h"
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
// A byte a page reads as a control character (C1, as ISO 8859's pages read
// 0x80 to 0x9F), as private use or as no character at all: no text holds
// one, so a reading that makes one pays 20 bits more than for a letter of
// another script. A few do not rule a page out; many do.
constexpr unsigned char kNoCharacterSurcharge = 160;

bool IsPresentationForm(char16_t unit) {
  return (unit >= 0xFB50 && unit < 0xFE00) || (unit >= 0xFE70 && unit < 0xFF00);
}

unsigned char SurchargeOf(char16_t unit) {
  if (IsNoCharacter(unit)) return kNoCharacterSurcharge;
  return IsPresentationForm(unit) ? kPresentationFormSurcharge : 0;
}

// The kind of a character outside ASCII as UnitKinds() gives it; other.
unsigned char KindOf(char16_t unit) {
  const std::span<const UnitKind> kinds = UnitKinds();
  auto found =
      std::lower_bound(kinds.begin(), kinds.end(), unit,
                       [](const UnitKind& entry, char16_t wanted) { return entry.unit < wanted; });
  return found != kinds.end() && found->unit == unit ? found->kind : kOtherSymbol;
}

// A character's symbol in a language: one of its own, else its kind's; a
// letter of the language's script that is none of its own, or of another.
unsigned char SymbolOf(const LanguageModel& language, char16_t unit) {
  auto found = std::lower_bound(
      language.symbols.begin(), language.symbols.end(), unit,
      [](const SymbolOfUnit& entry, char16_t wanted) { return entry.unit < wanted; });
  if (found != language.symbols.end() && found->unit == unit) return found->symbol;
  if (unit < 0x80) return unit >= u'0' && unit <= u'9' ? kDigitSymbol : kBoundarySymbol;
  const unsigned char kind = KindOf(unit);
  if (kind < kScriptKinds) return kind;
  return unsigned{kind} - kScriptKinds == language.script ? kOwnLetterSymbol : kOtherSymbol;
}

SymbolMap MapOf(const platform::SingleBytePage& page, const LanguageModel& language) {
  SymbolMap map{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char16_t unit = byte < 0x80 ? static_cast<char16_t>(byte) : page.to_unicode[byte];
    map.symbol[byte] = SymbolOf(language, unit);
    map.surcharge[byte] = SurchargeOf(unit);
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

// The costs are read out of their text once, for every text detected after.
Model Prepare(const LanguageModel& language) {
  Model model{&language, {}, {}};
  const std::size_t count = std::size_t{language.symbol_count} * language.symbol_count;
  model.costs.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    model.costs[i] = CostAt(language.costs, i);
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

// A pair of bytes and how often the text holds it; `previous` is
// kTextStart for the first byte, which follows a boundary.
struct BytePair {
  unsigned short previous;
  unsigned char byte;
  std::uint32_t count;
};

constexpr unsigned short kTextStart = 256;

// The text's byte pairs, each once with its count: the pairs of ASCII bytes
// alone, and those a byte above 0x7F takes part in, at it or just after it.
// Every reading prices a pair the same wherever it stands, so counting them
// first prices a long text in as many steps as it has different pairs,
// rather than as it has bytes, for each of the many pages and languages.
struct BytePairs {
  std::vector<BytePair> ascii;
  std::vector<BytePair> high;
};

// Adds one of pair `key` (previous * 256 + byte) to `pairs`, whose entry for
// a key is at `at[key]`, 0 meaning none yet.
void CountPair(unsigned key, std::vector<std::uint32_t>& at, std::vector<BytePair>& pairs) {
  if (at[key] == 0) {
    pairs.push_back({static_cast<unsigned short>(key >> 8), static_cast<unsigned char>(key), 0});
    at[key] = static_cast<std::uint32_t>(pairs.size());
  }
  ++pairs[at[key] - 1].count;
}

// Clears the entries of an index that `pairs` wrote, however counting ends:
// an entry left behind would count a later text's pairs wrongly.
struct ClearWhenDone {
  std::vector<std::uint32_t>& at;
  const BytePairs& pairs;
  ~ClearWhenDone() {
    for (const std::vector<BytePair>* list : {&pairs.ascii, &pairs.high}) {
      for (const BytePair& pair : *list) at[pair.previous * 256u + pair.byte] = 0;
    }
  }
};

// Whether a pair is one of ASCII bytes alone follows from its bytes, so one
// index serves both lists. It is kept from text to text, each thread its own,
// and cleared where it was written: clearing or allocating it whole would
// cost more than counting a short text. `pairs` is the caller's, so that the
// entries are cleared by what was counted, whatever the return would move.
void CountBytePairs(std::string_view bytes, BytePairs& pairs) {
  thread_local std::vector<std::uint32_t> at((kTextStart + 1) * 256);
  const ClearWhenDone clear{at, pairs};
  unsigned previous = kTextStart;
  bool previous_high = false;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    const bool high = value >= 0x80;
    CountPair(previous * 256 + value, at, high || previous_high ? pairs.high : pairs.ascii);
    previous = value;
    previous_high = high;
  }
}

// What `pairs` cost as `map` reads them in `model`, with the surcharges of
// their second bytes where `surcharged`.
std::uint64_t PairsCost(const std::vector<BytePair>& pairs, const Model& model,
                        const SymbolMap& map, bool surcharged) {
  std::uint64_t total = 0;
  for (const BytePair& pair : pairs) {
    const unsigned previous =
        pair.previous == kTextStart ? kBoundarySymbol : map.symbol[pair.previous];
    const unsigned cost =
        model.Cost(previous, map.symbol[pair.byte]) + (surcharged ? map.surcharge[pair.byte] : 0u);
    total += std::uint64_t{cost} * pair.count;
  }
  return total;
}

// A page read in the language that prices it cheapest (PriceEveryPage).
struct PageReading {
  const platform::SingleBytePage* page;
  std::uint64_t cost = std::numeric_limits<std::uint64_t>::max();
  const LanguageModel* language = nullptr;
};

std::size_t CountHighBytes(std::string_view bytes) {
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
  }));
}

bool NearlyAscii(std::string_view bytes) { return CountHighBytes(bytes) * 20 <= bytes.size(); }

// Whether two pages give the text's bytes above 0x7F the same symbols and
// surcharges in a language, and so the same price.
bool PricedAlike(const SymbolMap& a, const SymbolMap& b, const std::vector<unsigned char>& high) {
  return std::all_of(high.begin(), high.end(), [&](unsigned char byte) {
    return a.symbol[byte] == b.symbol[byte] && a.surcharge[byte] == b.surcharge[byte];
  });
}

std::vector<unsigned char> DifferentHighBytes(std::string_view bytes) {
  std::bitset<256> seen;
  std::vector<unsigned char> high;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x80 && !seen[value]) {
      seen.set(value);
      high.push_back(value);
    }
  }
  return high;
}

// What a language's pages cost, each priced once: a page that gives the
// text's bytes the symbols an earlier one gives them costs what it costs.
std::vector<std::uint64_t> HighCosts(const Model& model, const BytePairs& pairs,
                                     const std::vector<unsigned char>& high) {
  std::vector<std::uint64_t> costs;
  for (std::size_t i = 0; i < model.pages.size(); ++i) {
    std::size_t alike = 0;
    while (alike < i && !PricedAlike(model.pages[alike].second, model.pages[i].second, high))
      ++alike;
    costs.push_back(alike < i ? costs[alike]
                              : PairsCost(pairs.high, model, model.pages[i].second, true));
  }
  return costs;
}

// What a language's reading of the rest, the pairs of ASCII alone, adds to
// each of its pages' price: half of what it costs beyond what it costs in
// the language that reads it best, but at most eight bits for each byte above
// 0x7F. The rest reads alike in every page and is often in another language
// (English left untranslated), so it can never outweigh what the bytes
// above 0x7F say; but of two pages that read those about as well, the one
// read in the language of the words around them wins.
std::vector<std::uint64_t> RestSurcharges(const std::vector<const Model*>& models,
                                          const BytePairs& pairs, std::size_t high_count) {
  std::vector<std::uint64_t> rest;
  for (const Model* model : models)
    rest.push_back(PairsCost(pairs.ascii, *model, model->pages.front().second, false));
  const std::uint64_t least = *std::min_element(rest.begin(), rest.end());
  const std::uint64_t most = 64 * std::uint64_t{high_count};
  for (std::uint64_t& cost : rest) cost = std::min((cost - least) / 2, most);
  return rest;
}

// Every page some language is written in, each with the language that
// prices it cheapest: what the pairs its bytes above 0x7F take part in cost
// in that language, and the rest's surcharge.
// Box characters, blocks and shades stand together: a table's borders, a
// frame, a bar, block art. One alone on its line, among words, is no
// drawing, and costs a reading that makes it one as much as a rare letter.
constexpr std::uint64_t kLoneDrawingSurcharge = 96;

// The bytes above 0x7F that are the only one on their line.
std::vector<unsigned char> SoleHighBytes(std::string_view bytes) {
  std::vector<unsigned char> sole;
  std::size_t in_line = 0;
  unsigned char last = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const unsigned char value = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : '\n';
    if (value == '\n') {
      if (in_line == 1) sole.push_back(last);
      in_line = 0;
    } else if (value >= 0x80) {
      ++in_line;
      last = value;
    }
  }
  return sole;
}

// The bytes above 0x7F each page reads as pseudographics, made once.
const std::bitset<128>& DrawingBytes(const platform::SingleBytePage& page) {
  static const auto all = [] {
    std::vector<std::pair<const platform::SingleBytePage*, std::bitset<128>>> pages;
    for (const Model& model : Models()) {
      for (const auto& [page_of_model, map] : model.pages) {
        std::bitset<128> drawing;
        for (unsigned byte = 0x80; byte < 0x100; ++byte) {
          const unsigned char kind = KindOf(page_of_model->to_unicode[byte]);
          drawing[byte - 0x80] = kind >= kFirstDrawingSymbol && kind <= kLastDrawingSymbol;
        }
        pages.emplace_back(page_of_model, drawing);
      }
    }
    return pages;
  }();
  return std::find_if(all.begin(), all.end(),
                      [&](const auto& entry) { return entry.first == &page; })
      ->second;
}

// How many lines hold one byte above 0x7F alone, which `page` reads as
// pseudographics.
std::uint64_t LoneDrawings(const platform::SingleBytePage& page,
                           const std::vector<unsigned char>& sole) {
  const std::bitset<128>& drawing = DrawingBytes(page);
  return static_cast<std::uint64_t>(std::count_if(
      sole.begin(), sole.end(), [&](unsigned char byte) { return drawing[byte - 0x80u]; }));
}

std::vector<PageReading> PriceEveryPage(std::string_view bytes) {
  BytePairs pairs;
  CountBytePairs(bytes, pairs);
  const bool nearly_ascii = NearlyAscii(bytes);
  std::vector<const Model*> models;
  for (const Model& model : Models()) {
    if (!model.pages.empty() && (nearly_ascii || !model.language->nearly_ascii))
      models.push_back(&model);
  }
  std::vector<PageReading> readings;
  if (models.empty()) return readings;
  const std::vector<std::uint64_t> rest = RestSurcharges(models, pairs, CountHighBytes(bytes));
  const std::vector<unsigned char> different_high = DifferentHighBytes(bytes);
  for (std::size_t m = 0; m < models.size(); ++m) {
    const std::vector<std::uint64_t> high_costs = HighCosts(*models[m], pairs, different_high);
    for (std::size_t i = 0; i < models[m]->pages.size(); ++i) {
      const platform::SingleBytePage* page = models[m]->pages[i].first;
      auto reading = std::find_if(readings.begin(), readings.end(),
                                  [page](const PageReading& r) { return r.page == page; });
      if (reading == readings.end()) reading = readings.insert(readings.end(), {page});
      if (high_costs[i] + rest[m] < reading->cost) {
        reading->cost = high_costs[i] + rest[m];
        reading->language = models[m]->language;
      }
    }
  }
  const std::vector<unsigned char> sole = SoleHighBytes(bytes);
  for (PageReading& reading : readings) {
    if (!sole.empty()) reading.cost += kLoneDrawingSurcharge * LoneDrawings(*reading.page, sole);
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

// The system's pair first, then the pages in the models' order of preference.
std::size_t Usualness(unsigned page, const PagePreferences& preferences) {
  if (page == preferences.declared) return 0;
  if (page == preferences.oem || page == preferences.ansi) return 1;
  const std::span<const unsigned> order = PagePreference();
  return 2 + static_cast<std::size_t>(std::find(order.begin(), order.end(), page) - order.begin());
}

// What a page the text names for itself is spared, in eighths of a bit: the
// name is likely right, but the bytes must bear it out.
constexpr std::uint64_t kDeclaredPageBonus = 64;

// The Mac pages are rarer than the others, above all in text whose lines end
// with LF: Mac OS X and later write UTF-8. Classic Mac OS ended its lines
// with CR alone, which makes them likelier than the others. Each is a prior,
// in eighths of a bit, that the characters must bear out.
constexpr std::uint64_t kMacPageSurcharge = 32;
constexpr std::uint64_t kMacPageSurchargeAfterLineFeeds = 128;
constexpr std::uint64_t kMacPageBonusAfterCarriageReturns = 128;

bool IsMacPage(unsigned page) { return page >= 10000 && page < 10100; }

std::uint64_t MacSurcharge(unsigned page, LineEnds line_ends) {
  if (!IsMacPage(page)) return 0;
  if (line_ends == LineEnds::kLineFeeds) return kMacPageSurchargeAfterLineFeeds;
  return line_ends == LineEnds::kNone ? kMacPageSurcharge : 0;
}

std::uint64_t MacBonus(unsigned page, LineEnds line_ends) {
  return IsMacPage(page) && line_ends == LineEnds::kCarriageReturns
             ? kMacPageBonusAfterCarriageReturns
             : 0;
}

std::uint64_t CostOf(const PageReading& reading, const PagePreferences& preferences) {
  const unsigned page = reading.page->number;
  const std::uint64_t bonus = (page == preferences.declared ? kDeclaredPageBonus : 0) +
                              MacBonus(page, preferences.line_ends);
  const std::uint64_t cost = reading.cost + MacSurcharge(page, preferences.line_ends);
  return cost > bonus ? cost - bonus : 0;
}

}  // namespace

SingleByteReading ReadAsSingleBytePage(std::string_view bytes, const PagePreferences& preferences) {
  std::vector<PageReading> readings = PriceEveryPage(bytes);
  SingleByteReading result;
  if (readings.empty()) return result;
  const auto cost_of = [&](const PageReading& reading) { return CostOf(reading, preferences); };
  const auto cheaper = [&](const PageReading& a, const PageReading& b) {
    return cost_of(a) < cost_of(b);
  };
  const PageReading& best = *std::min_element(readings.begin(), readings.end(), cheaper);
  const HighBytes high = HighBytesIn(bytes);
  const PageReading* chosen = &best;
  const PageReading* runner_up = nullptr;
  for (const PageReading& reading : readings) {
    if (!ReadAlike(*reading.page, *best.page, high)) {
      if (runner_up == nullptr || cheaper(reading, *runner_up)) runner_up = &reading;
      continue;
    }
    if (Usualness(reading.page->number, preferences) <
        Usualness(chosen->page->number, preferences)) {
      chosen = &reading;
    }
  }
  result.page = chosen->page->number;
  result.language = best.language;
  result.cost = cost_of(best);
  if (runner_up != nullptr) {
    result.runner_up = runner_up->page->number;
    result.runner_up_language = runner_up->language;
    result.runner_up_cost = cost_of(*runner_up);
  }
  return result;
}
