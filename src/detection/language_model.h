#pragma once

#include <cstddef>
#include <span>

// What generate-models.py learnt of one language from real text: the
// characters it is written in, as symbols, and the cost of each symbol after
// each, in eighths of a bit.
//
// The first symbols are the same in every language: kinds of character
// that are none of its own (see generate-models.py); the rest are its
// letters (upper and lower case alike) and the other characters it uses.

struct SymbolOfUnit {
  char16_t unit;
  unsigned char symbol;
};

// A character a single-byte page gives above 0x7F and its kind: a fixed
// symbol below kScriptKinds, else kScriptKinds plus a script's number.
struct UnitKind {
  char16_t unit;
  unsigned char kind;
};

struct LanguageModel {
  const char* code;                       // as gettext names it: "de", "pt_BR"
  const char* name;                       // in English: "German"
  std::span<const unsigned> pages;        // the single-byte pages it is written in
  std::span<const SymbolOfUnit> symbols;  // sorted by unit
  unsigned symbol_count;
  // symbol_count * symbol_count costs, a byte each: the cost of symbol b
  // after symbol a is at a * symbol_count + b.
  const char* costs;
  unsigned script;  // the number of the script its letters are of
  // Told only in text nearly all ASCII (English): at most one byte in twenty
  // above 0x7F.
  bool nearly_ascii;
};

inline constexpr unsigned char kBoundarySymbol = 0;
inline constexpr unsigned char kOtherSymbol = 1;
inline constexpr unsigned char kDigitSymbol = 2;
inline constexpr unsigned char kOwnLetterSymbol = 16;
// The DOS pages' pseudographics: lines, joins, blocks and shades.
inline constexpr unsigned char kFirstDrawingSymbol = 3;
inline constexpr unsigned char kLastDrawingSymbol = 7;
inline constexpr unsigned char kScriptKinds = 32;

std::span<const LanguageModel> LanguageModels();

// The kind of each character the single-byte pages give, sorted by unit.
std::span<const UnitKind> UnitKinds();

// The pages in the order they win among pages that read a text as the same
// characters, after the system's own.
std::span<const unsigned> PagePreference();

// What generate-models.py learnt of a language the double-byte pages serve:
// its thousands of characters are too many for pairs, so each character
// outside ASCII has a cost of its own, in eighths of a bit.
struct CharacterModel {
  const char* code;                 // as gettext names it: "ja", "zh_CN"
  const char* name;                 // in English: "Japanese"
  std::span<const unsigned> pages;  // the double-byte pages it is written in
  const char16_t* characters;       // count of them, the most frequent first
  const char* costs;                // count costs, a byte each
  unsigned count;
  unsigned char unseen_cost;            // what any other character costs
  unsigned char unseen_ideograph_cost;  // what any other ideograph costs
  // The cost of a kind of character after a kind, at a * 4 + b: ASCII
  // letter, digit, other ASCII, not ASCII (CharacterKind).
  const unsigned char* kind_costs;
};

enum CharacterKind : unsigned { kAsciiLetter, kAsciiDigit, kOtherAscii, kNotAscii };

std::span<const CharacterModel> CharacterModels();

// The `index`th of costs given as a string of bytes, which keeps the
// generated source small.
inline unsigned char CostAt(const char* costs, std::size_t index) {
  return static_cast<unsigned char>(costs[index]);
}
