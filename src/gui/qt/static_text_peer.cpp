#include "gui/qt/static_text_peer.h"

#include "gui/qt/qt_text.h"

namespace {

int FrameStyleOf(TStaticBorderStyle style) {
  switch (style) {
    case TStaticBorderStyle::sbsSingle:
      return QFrame::Box | QFrame::Plain;
    case TStaticBorderStyle::sbsSunken:
      return QFrame::Panel | QFrame::Sunken;
    case TStaticBorderStyle::sbsNone:
      break;
  }
  return QFrame::NoFrame;
}

}  // namespace

// The program sets the text; it is shown as it is, from the top left, never
// read as markup or wrapped.
StaticTextPeer::StaticTextPeer(TStaticText& text, QWidget* parent, const QRect& rect)
    : QtControlPeer(text, new QLabel(parent), rect),
      text_(text),
      label_(static_cast<QLabel*>(Widget())) {
  label_->setFrameStyle(FrameStyleOf(text.BorderStyle()));
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(false);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowCaption();
}

void StaticTextPeer::Mirror(ControlProperty property) {
  if (property == ControlProperty::kCaption) ShowCaption();
  QtControlPeer::Mirror(property);
}

// Without AutoSize the label keeps the design's size whatever the text.
void StaticTextPeer::ShowCaption() {
  label_->setText(ToQString(text_.Caption()));
  if (text_.AutoSize()) label_->resize(label_->sizeHint());
}

// The size hint counts the frame and the indent the frame brings.
bool StaticTextPeer::CaptionFits() const { return label_->sizeHint().width() <= label_->width(); }
