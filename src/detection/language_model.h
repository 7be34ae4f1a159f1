#pragma once

#include <cstddef>
#include <span>

// What generate-models.py learnt of one language from real translated text:
// the characters it is written in, as symbols, and the cost of each symbol
// after each, in eighths of a bit.
//
// Symbol 0 is anything ASCII that is no letter, which every page reads alike;
// 1 is any character that is none of the language's own; the rest are its
// letters (upper and lower case alike) and the other characters it uses.

struct SymbolOfUnit {
  char16_t unit;
  unsigned char symbol;
};

struct LanguageModel {
  const char* code;                       // as gettext names it: "de", "pt_BR"
  const char* name;                       // in English: "German"
  std::span<const unsigned> pages;        // the single-byte pages it is written in
  std::span<const SymbolOfUnit> symbols;  // sorted by unit
  unsigned symbol_count;
  // symbol_count * symbol_count costs, two hex digits each: the cost of
  // symbol b after symbol a is at a * symbol_count + b.
  const char* costs;
};

inline constexpr unsigned char kBoundarySymbol = 0;
inline constexpr unsigned char kOtherSymbol = 1;

std::span<const LanguageModel> LanguageModels();

// What generate-models.py learnt of a language the double-byte pages serve:
// its thousands of characters are too many for pairs, so each character
// outside ASCII has a cost of its own, in eighths of a bit.
struct CharacterModel {
  const char* code;                 // as gettext names it: "ja", "zh_CN"
  const char* name;                 // in English: "Japanese"
  std::span<const unsigned> pages;  // the double-byte pages it is written in
  const char16_t* characters;       // count of them, the most frequent first
  const char* costs;                // count costs, two hex digits each
  unsigned count;
  unsigned char unseen_cost;  // what any other character costs
  // The cost of a kind of character after a kind, at a * 4 + b: ASCII
  // letter, digit, other ASCII, not ASCII (CharacterKind).
  const unsigned char* kind_costs;
};

enum CharacterKind : unsigned { kAsciiLetter, kAsciiDigit, kOtherAscii, kNotAscii };

std::span<const CharacterModel> CharacterModels();

// The `index`th of costs given as text, two hex digits each, which keeps the
// generated source small.
inline unsigned char CostAt(const char* costs, std::size_t index) {
  const auto digit = [](char c) {
    return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'a' + 10);
  };
  return static_cast<unsigned char>(digit(costs[2 * index]) * 16 + digit(costs[2 * index + 1]));
}
