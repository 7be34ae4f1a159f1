#include "detection/double_byte_scorer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "detection/unicode_ranges.h"
#include "platform/code_page_recoder.h"
#include "platform/code_page_tables/double_byte_pages.h"
#include "platform/code_page_tables/own_codecs.h"

namespace {

// What a byte or pair that is no character costs, in eighths of a bit: as
// much as the rarest characters, twice over. A few leave a reading that
// reads thousands of characters well ahead; many rule the page out.
constexpr unsigned kNoCharacterCost = 256;

bool TooManyOdd(std::size_t odd, std::size_t characters) { return odd > 4 + characters / 16; }

// A language's costs laid out by UTF-16 unit, so that pricing a character is
// one look-up: 64 KB a language, made once, used for every text.
struct PricedLanguage {
  const CharacterModel* language;
  std::vector<unsigned char> cost_of_unit;
};

PricedLanguage Prepare(const CharacterModel& language) {
  PricedLanguage priced{&language, std::vector<unsigned char>(0x10000, language.unseen_cost)};
  // Ideographs: CJK Unified Ideographs, their extension A and compatibility forms.
  for (const auto& [first, last] :
       {std::pair{0x3400u, 0x4DBFu}, std::pair{0x4E00u, 0x9FFFu}, std::pair{0xF900u, 0xFAFFu}}) {
    for (unsigned unit = first; unit <= last; ++unit)
      priced.cost_of_unit[unit] = language.unseen_ideograph_cost;
  }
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

CharacterKind KindOf(char32_t unit) {
  if (unit >= 0x80) return kNotAscii;
  if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) return kAsciiLetter;
  return unit >= u'0' && unit <= u'9' ? kAsciiDigit : kOtherAscii;
}

// What a reading says that a language may price: each character outside
// ASCII with the kind before it, and how often each kind of ASCII follows
// one; and how many bytes or pairs it read as no character. The single-byte
// pages price the same: the pairs a byte above 0x7F takes part in.
struct Reading {
  std::vector<std::pair<char32_t, CharacterKind>> characters;
  std::array<std::uint32_t, 4> ascii_after{};
  std::size_t odd = 0;

  void Add(char32_t unit, CharacterKind& previous) {
    const CharacterKind kind = KindOf(unit);
    if (kind == kNotAscii) {
      characters.emplace_back(unit, previous);
    } else if (previous == kNotAscii) {
      ++ascii_after[kind];
    }
    previous = kind;
  }
};

// How `page` reads `bytes`, or nothing where too many bytes are no
// character. The text starts as after a line end.
std::optional<Reading> ReadBytes(const platform::DoubleBytePage& page, std::string_view bytes) {
  Reading reading;
  CharacterKind previous = kOtherAscii;
  for (std::size_t i = 0; i < bytes.size();) {
    const platform::DoubleByteCharacter character =
        platform::DecodeDoubleByte(page, bytes.substr(i));
    i += character.length;
    if (character.valid) {
      reading.Add(character.unit, previous);
    } else if (i < bytes.size() && TooManyOdd(++reading.odd, reading.characters.size())) {
      return std::nullopt;
    }
  }
  return reading;
}

// What a character costs in a language. Past the first 64K (GB18030's four
// bytes reach them) the characters are the rare ideographs of the
// supplementary planes, or other rare characters.
unsigned CostOfCharacter(char32_t code_point, const PricedLanguage& language) {
  if (code_point < 0x10000) return language.cost_of_unit[code_point];
  const bool ideograph = code_point >= 0x20000 && code_point < 0x40000;
  return ideograph ? language.language->unseen_ideograph_cost : language.language->unseen_cost;
}

std::uint64_t Price(const Reading& reading, const PricedLanguage& language) {
  const unsigned char* kinds = language.language->kind_costs;
  std::uint64_t total = std::uint64_t{kNoCharacterCost} * reading.odd;
  for (const auto& [unit, before] : reading.characters)
    total += unsigned{kinds[before * 4 + kNotAscii]} + CostOfCharacter(unit, language);
  for (unsigned kind = 0; kind < 4; ++kind)
    total += std::uint64_t{kinds[kNotAscii * 4 + kind]} * reading.ascii_after[kind];
  return total;
}

// The reading priced in the cheapest of the languages `page` serves (all of
// them for UTF-16).
std::optional<DoubleByteReading> Cheapest(const Reading& reading, unsigned page,
                                          bool any_language) {
  std::optional<DoubleByteReading> best;
  for (const PricedLanguage& language : PricedLanguages()) {
    const auto& pages = language.language->pages;
    if (!any_language && std::find(pages.begin(), pages.end(), page) == pages.end()) continue;
    const std::uint64_t cost = Price(reading, language);
    if (!best || cost < best->cost) best = DoubleByteReading{page, language.language, cost};
  }
  return best;
}

// How a page the recoder decodes itself (EUC-JP's 51932, GB18030's 54936)
// reads `bytes`, as ReadBytes does; a last character cut short is left out.
// `four_bytes` counts GB18030's four-byte characters.
std::optional<Reading> ReadOwnBytes(const platform::OwnCodec& codec, std::string_view bytes,
                                    std::size_t& four_bytes) {
  Reading reading;
  CharacterKind previous = kOtherAscii;
  unsigned char mode = 0;
  const std::string_view whole = bytes.substr(0, codec.WholeCharacters(bytes, 0));
  for (std::size_t i = 0; i < whole.size();) {
    const platform::OwnCharacter character = codec.Decode(whole.substr(i), mode);
    i += character.length;
    if (character.valid) {
      four_bytes += character.length == 4;
      if (character.code_point != platform::kNoCharacter)
        reading.Add(character.code_point, previous);
    } else if (TooManyOdd(++reading.odd, reading.characters.size())) {
      return std::nullopt;
    }
  }
  return reading;
}

// GB18030 reads GBK's text as GBK does, two bytes a character: it is a
// reading apart only where the text holds its four-byte characters, which
// GBK reads as no characters. Else 936, the usual page, says it.
constexpr unsigned kGb18030Page = platform::kGb18030CodePage;

std::optional<Reading> ReadPage(unsigned number, std::string_view bytes) {
  if (const platform::DoubleBytePage* page = platform::FindDoubleBytePage(number))
    return ReadBytes(*page, bytes);
  const platform::OwnCodec* codec =
      platform::IsOwnCodecPage(number) ? platform::OwnCodecOf(number) : nullptr;
  if (codec == nullptr) return std::nullopt;
  std::size_t four_bytes = 0;
  std::optional<Reading> reading = ReadOwnBytes(*codec, bytes, four_bytes);
  if (number == kGb18030Page && four_bytes == 0) return std::nullopt;
  return reading;
}

std::optional<DoubleByteReading> ReadAs(unsigned number, std::string_view bytes) {
  const std::optional<Reading> reading = ReadPage(number, bytes);
  // Bytes above 0x7F only in a last character cut short say nothing of it.
  if (!reading || reading->characters.empty()) return std::nullopt;
  return Cheapest(*reading, number, false);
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

char16_t UnitAt(std::string_view bytes, std::size_t at, bool big_endian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first);
}

bool IsBigEndian(unsigned page) { return page == platform::kUtf16BeCodePage; }

}  // namespace

std::vector<DoubleByteReading> ReadAsDoubleBytePages(std::string_view bytes) {
  static const std::vector<unsigned> pages = DoubleBytePages();
  std::vector<DoubleByteReading> readings;
  for (unsigned page : pages) {
    if (auto reading = ReadAs(page, bytes)) readings.push_back(*reading);
  }
  return readings;
}

std::vector<DoubleByteReading> ReadAsCjkUtf16(std::string_view bytes) {
  std::vector<DoubleByteReading> readings;
  for (unsigned page : {1200u, 1201u}) {
    Reading reading;
    CharacterKind previous = kOtherAscii;
    bool cjk = bytes.size() >= 2;
    for (std::size_t at = 0; cjk && at + 1 < bytes.size(); at += 2) {
      const char16_t unit = UnitAt(bytes, at, IsBigEndian(page));
      cjk = IsCjkCharacter(unit);
      reading.Add(unit, previous);
    }
    if (cjk) {
      if (auto priced = Cheapest(reading, page, true)) readings.push_back(*priced);
    }
  }
  return readings;
}

namespace {

// What units other than ASCII and Japanese, Chinese or Korean characters
// cost in a reading of UTF-16 or UTF-32 told by its shape, in eighths of a
// bit: ASCII is most text's spaces, line ends and markup.
constexpr unsigned kAsciiUnitCost = 24;
constexpr unsigned kOtherTextUnitCost = 96;

// A unit's cost where it is no CJK character; 0 where it is one.
unsigned FixedCost(char32_t code_point, bool& odd) {
  odd = false;
  if (code_point >= 0x20 && code_point < 0x7F) return kAsciiUnitCost;
  if (IsCjkCharacter(code_point)) return 0;
  if (IsTextCharacter(code_point)) return code_point < 0x80 ? kAsciiUnitCost : kOtherTextUnitCost;
  odd = true;
  return kNoCharacterCost;
}

}  // namespace

UnitsPrice PriceUtf16(std::string_view bytes, unsigned page) {
  UnitsPrice price;
  Reading cjk;
  CharacterKind previous = kOtherAscii;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2, ++price.units) {
    const char16_t unit = UnitAt(bytes, at, IsBigEndian(page));
    char32_t code_point = unit;
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
      const char16_t low = UnitAt(bytes, at + 2, IsBigEndian(page));
      if (low >= 0xDC00 && low < 0xE000) {
        code_point = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
        ++price.units;
      }
    }
    bool odd = false;
    price.cost += FixedCost(code_point, odd);
    price.odd += odd;
    if (IsCjkCharacter(code_point)) cjk.Add(unit, previous);
  }
  if (const auto priced = Cheapest(cjk, page, true)) price.cost += priced->cost;
  return price;
}
