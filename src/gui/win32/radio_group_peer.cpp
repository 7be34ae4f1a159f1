#include "gui/win32/radio_group_peer.h"

#include <algorithm>

#include "gui/application.h"

RadioGroupPeer::RadioGroupPeer(TRadioGroup& group, ChildSite& site) : group_(group), site_(site) {
  box_ = site.CreateChild(L"BUTTON", group.Caption(), BS_GROUPBOX | WS_GROUP | DisabledStyle(group),
                          0, site.Scale(group.Bounds()));
  CreateItems();
}

void RadioGroupPeer::PropertyChanged(ControlProperty property) {
  MirrorCaptionOrEnabled(box_, group_, property);
  if (property == ControlProperty::kEnabled) ShowEnabled();
  if (property == ControlProperty::kItems) CreateItems();
  if (property == ControlProperty::kItemIndex) ShowItemIndex();
  RepaintNow(box_);
  for (HWND item : items_) RepaintNow(item);
}

// Checking a button from here sends no BN_CLICKED, so an ItemIndex set by the
// program does not come back as a click.
void RadioGroupPeer::Command(HWND widget, WORD code) {
  if (code != BN_CLICKED) return;
  const auto item = std::find(items_.begin(), items_.end(), widget);
  const int index = static_cast<int>(item - items_.begin());
  if (item == items_.end() || index == group_.ItemIndex()) return;
  Application->Dispatch([this, index] { group_.SetItemIndex(index); });
}

// Each button goes right after the one before it, so the tab order stays the
// form's even when the items change later.
void RadioGroupPeer::CreateItems() {
  DestroyItems();
  HWND previous = box_;
  for (const std::string& text : group_.Items()) {
    const DWORD first = items_.empty() ? WS_GROUP : 0;
    HWND item = site_.CreateChild(L"BUTTON", text, BS_AUTORADIOBUTTON | first, 0,
                                  ItemBounds(static_cast<int>(items_.size())));
    SetWindowPos(item, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCommandTarget(item, this);
    items_.push_back(item);
    previous = item;
  }
  ShowItemIndex();
  ShowEnabled();
}

void RadioGroupPeer::DestroyItems() {
  for (HWND item : items_) DestroyWindow(item);
  items_.clear();
}

// The items share the box's height below its caption line evenly, in one
// column indented past the frame; what the division leaves over is split
// above and below them.
PixelBounds RadioGroupPeer::ItemBounds(int index) const {
  const PixelBounds box = site_.Scale(group_.Bounds());
  const int count = static_cast<int>(group_.Items().size());
  const int text_height = site_.TextHeight();
  const int area = box.height - text_height - site_.Scale(5);
  const int height = area / count;
  const int top = box.top + text_height + 1 + (area % count) / 2 + index * height;
  return {box.left + site_.Scale(8), top, box.width - site_.Scale(10), height};
}

// Tab reaches the group at its checked button, or at the first with none checked.
void RadioGroupPeer::ShowItemIndex() {
  const int checked = group_.ItemIndex();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const bool is_checked = static_cast<int>(i) == checked;
    const bool is_stop = is_checked || (checked < 0 && i == 0);
    SendMessageW(items_[i], BM_SETCHECK, is_checked ? BST_CHECKED : BST_UNCHECKED, 0);
    const LONG_PTR style = GetWindowLongPtrW(items_[i], GWL_STYLE) & ~LONG_PTR{WS_TABSTOP};
    SetWindowLongPtrW(items_[i], GWL_STYLE, style | (is_stop ? WS_TABSTOP : 0));
  }
}

void RadioGroupPeer::ShowEnabled() {
  for (HWND item : items_) EnableWindow(item, group_.Enabled());
}
