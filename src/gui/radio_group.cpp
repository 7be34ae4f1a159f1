/*
 * Keeps the items and the chosen index, calling Changed only once the new state is stored.
 */
#include "gui/radio_group.h"

void TRadioGroup::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // With index 2 and two new items, 2 >= 2 drops the choice; index 1 would stay.
  if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
  Changed(ControlProperty::kItems);
}

// An index that names no item chooses none.
void TRadioGroup::SetItemIndex(int item_index) {
  item_index_ = item_index >= 0 && item_index < static_cast<int>(items_.size()) ? item_index : -1;
  Changed(ControlProperty::kItemIndex);
}

// Design values go straight into the fields, without a call to Changed.
bool TRadioGroup::SetDesignProperty(const DesignProperty& property) {
  if (property.name == "Items") {
    items_ = DesignList(property);
  } else if (property.name == "ItemIndex") {
    item_index_ = DesignInteger(property);
  } else {
    return TControl::SetDesignProperty(property);
  }
  return true;
}
