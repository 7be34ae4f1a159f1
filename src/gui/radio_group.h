#pragma once

#include <string>
#include <vector>

#include "gui/control.h"

// A captioned group of radio items of which at most one is chosen.
class TRadioGroup : public TControl {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  // The chosen item, -1 for none.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int item_index);

  bool SetDesignProperty(const DesignProperty& property) override;

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
};
