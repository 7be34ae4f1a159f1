#pragma once

#include <vector>

#include "gui/radio_group.h"
#include "gui/win32/child_site.h"
#include "gui/win32/command_target.h"

// A TRadioGroup as a group box with one radio button per item. The buttons
// are the form's children laid over the box, as in a dialog, so the form's
// keyboard handling moves among them with the arrow keys.
class RadioGroupPeer : public ControlPeer, public CommandTarget {
 public:
  RadioGroupPeer(TRadioGroup& group, ChildSite& site);

  void PropertyChanged(ControlProperty property) override;
  void Command(HWND widget, WORD code) override;

 private:
  void CreateItems();
  void DestroyItems();
  PixelBounds ItemBounds(int index) const;
  void ShowItemIndex();
  void ShowEnabled();

  TRadioGroup& group_;
  ChildSite& site_;
  HWND box_;
  std::vector<HWND> items_;
};
