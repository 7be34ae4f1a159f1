#include "gui/qt/button_peer.h"

#include <QStyle>
#include <QStyleOptionButton>

#include "gui/application.h"
#include "gui/qt/qt_text.h"

ButtonPeer::ButtonPeer(TButton& button, QWidget* parent, const QRect& rect)
    : QtControlPeer(button, new EnterPushButton(parent), rect),
      button_widget_(static_cast<EnterPushButton*>(Widget())) {
  button_widget_->setAutoDefault(false);
  button_widget_->setDefault(false);
  button_widget_->setText(ToQString(button.Caption()));
  QObject::connect(button_widget_, &QPushButton::clicked, button_widget_,
                   [&button] { Application->Dispatch([&button] { button.Click(); }); });
}

void ButtonPeer::Mirror(ControlProperty property) {
  if (property == ControlProperty::kCaption)
    button_widget_->setText(ToQString(Control().Caption()));
  QtControlPeer::Mirror(property);
}

// The button's own size hint cannot tell: the style gives buttons a minimum
// width larger than the design's. The room for the text is what the style
// leaves inside the frame.
bool ButtonPeer::CaptionFits() const {
  QStyleOptionButton option;
  option.initFrom(button_widget_);
  option.text = button_widget_->text();
  const QRect room = button_widget_->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                             button_widget_);
  const QFontMetrics metrics = button_widget_->fontMetrics();
  return metrics.size(Qt::TextShowMnemonic, option.text).width() <= room.width();
}
