/*
 * Reads the design properties AutoSize and BorderStyle and passes other names on to TControl.
 */
#include "gui/static_text.h"

namespace {

TStaticBorderStyle BorderStyleFromDesign(const DesignProperty& property) {
  if (property.value == "sbsNone") return TStaticBorderStyle::sbsNone;
  if (property.value == "sbsSingle") return TStaticBorderStyle::sbsSingle;
  if (property.value == "sbsSunken") return TStaticBorderStyle::sbsSunken;
  // An unknown style throws before the assignment, so border_style_ keeps its former value.
  throw EDesignError("property BorderStyle: unknown style " + std::string(property.value));
}

}  // namespace

bool TStaticText::SetDesignProperty(const DesignProperty& property) {
  if (property.name == "AutoSize") {
    auto_size_ = DesignBoolean(property);
  } else if (property.name == "BorderStyle") {
    border_style_ = BorderStyleFromDesign(property);
  } else {
    return TControl::SetDesignProperty(property);
  }
  // Reached only when one of the two names above matched.
  return true;
}
