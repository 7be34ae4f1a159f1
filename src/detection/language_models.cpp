/*
 * Compiles the generated model tables into one translation unit, private to it, and hands them out
 * as read-only spans.
 */
#include "detection/language_model.h"

namespace {

#include "detection/character_models.inc"
#include "detection/language_models.inc"

}  // namespace

std::span<const LanguageModel> LanguageModels() { return kLanguageModels; }

// KindOf looks units up by binary search, so an entry out of order may be missed and read as
// kOtherSymbol.
std::span<const UnitKind> UnitKinds() { return kUnitKinds; }

std::span<const unsigned> PagePreference() { return kPagePreference; }

std::span<const CharacterModel> CharacterModels() { return kCharacterModels; }
