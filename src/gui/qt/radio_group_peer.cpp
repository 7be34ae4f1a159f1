#include "gui/qt/radio_group_peer.h"

#include <QRadioButton>

#include "gui/application.h"
#include "gui/qt/qt_text.h"

// The item the user chooses goes to the control; the control then checks it
// here again, which changes nothing and goes no further.
RadioGroupPeer::RadioGroupPeer(TRadioGroup& group, QWidget* parent, const QRect& rect,
                               const DpiScale& scale)
    : QtControlPeer(group, new QGroupBox(parent), rect),
      group_(group),
      box_(static_cast<QGroupBox*>(Widget())),
      buttons_(new QButtonGroup(box_)),
      scale_(scale) {
  box_->setTitle(ToQString(group.Caption()));
  QObject::connect(buttons_, &QButtonGroup::idToggled, box_, [&group](int index, bool checked) {
    if (checked && index != group.ItemIndex()) {
      Application->Dispatch([&group, index] { group.SetItemIndex(index); });
    }
  });
  MakeItems();
}

QList<QWidget*> RadioGroupPeer::TabStops() const {
  QList<QWidget*> stops;
  for (QAbstractButton* button : buttons_->buttons()) stops.append(button);
  return stops;
}

// The box's minimum width is its caption's; an item needs its indicator and text.
bool RadioGroupPeer::CaptionFits() const {
  bool fits = box_->minimumSizeHint().width() <= box_->width();
  for (const QAbstractButton* item : buttons_->buttons()) {
    fits = fits && item->sizeHint().width() <= item->width();
  }
  return fits;
}

void RadioGroupPeer::Mirror(ControlProperty property) {
  if (property == ControlProperty::kCaption) box_->setTitle(ToQString(group_.Caption()));
  if (property == ControlProperty::kItems) MakeItems();
  if (property == ControlProperty::kItemIndex) CheckItem();
  QtControlPeer::Mirror(property);
}

void RadioGroupPeer::MakeItems() {
  qDeleteAll(buttons_->buttons());
  int index = 0;
  for (const std::string& item : group_.Items()) {
    auto* button = new QRadioButton(ToQString(item), box_);
    buttons_->addButton(button, index++);
    button->show();
  }
  PlaceItems();
  CheckItem();
}

// The rows share the room the style leaves inside the frame, below the caption.
void RadioGroupPeer::PlaceItems() {
  const QRect inside = box_->contentsRect();
  const QRect area(scale_(8), inside.top(), box_->width() - scale_(10), inside.height());
  const QList<QAbstractButton*> items = buttons_->buttons();
  const int count = static_cast<int>(items.size());
  for (int row = 0; row < count; ++row) {
    const int row_top = area.top() + area.height() * row / count;
    const int row_bottom = area.top() + area.height() * (row + 1) / count;
    items[row]->setGeometry(area.left(), row_top, area.width(), row_bottom - row_top);
  }
}

// With no item chosen every button is cleared, which an exclusive group
// allows only while it is not exclusive.
void RadioGroupPeer::CheckItem() {
  QAbstractButton* chosen = buttons_->button(group_.ItemIndex());
  if (chosen != nullptr) {
    chosen->setChecked(true);
    return;
  }
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}
