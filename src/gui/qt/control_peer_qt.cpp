#include "gui/qt/control_peer_qt.h"

#include "gui/qt/qt_text.h"

// The widget's name is the control's, so a window's widgets can be found by
// the names the design gives them.
QtControlPeer::QtControlPeer(TControl& control, QWidget* widget, const QRect& rect)
    : control_(control), widget_(widget) {
  widget_->setObjectName(ToQString(control.Name()));
  widget_->setGeometry(rect);
  widget_->setEnabled(control.Enabled());
  control.SetPeer(this);
}

void QtControlPeer::PropertyChanged(ControlProperty property) {
  Mirror(property);
  widget_->repaint();
}

void QtControlPeer::Mirror(ControlProperty property) {
  if (property == ControlProperty::kEnabled) widget_->setEnabled(control_.Enabled());
}
