#include "detection/language_model.h"

namespace {

#include "detection/language_models.inc"

}  // namespace

std::span<const LanguageModel> LanguageModels() { return kLanguageModels; }
