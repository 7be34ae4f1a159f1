/*
 * Holds a control's state and tells its peer, if it has one, when the caption or the enabled state
 * changes.
 */
#include "gui/control.h"

void TControl::SetCaption(std::string_view caption) {
  caption_ = caption;
  Changed(ControlProperty::kCaption);
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed(ControlProperty::kEnabled);
}

// Passes on which property changed but not its value, so the setters store the new value before
// they call this.
void TControl::Changed(ControlProperty property) {
  if (peer_ != nullptr) peer_->PropertyChanged(property);
}

// Writes the fields directly, not through the setters, so a peer hears nothing of values loaded
// here.
bool TControl::SetDesignProperty(const DesignProperty& property) {
  const std::string_view name = property.name;
  if (name == "Caption") {
    caption_ = property.value;
  } else if (name == "Enabled") {
    enabled_ = DesignBoolean(property);
  } else if (name == "Left") {
    bounds_.left = DesignInteger(property);
  } else if (name == "Top") {
    bounds_.top = DesignInteger(property);
  } else if (name == "Width") {
    bounds_.width = DesignInteger(property);
  } else if (name == "Height") {
    bounds_.height = DesignInteger(property);
  } else if (name == "TabOrder") {
    tab_order_ = DesignInteger(property);
  } else {
    return false;
  }
  return true;
}
