/*
 * Keeps a window's title equal to its form's caption, at construction and on each caption change;
 * QtControlPeer mirrors the enabled state.
 */
#include "gui/qt/form_peer.h"

#include "gui/qt/qt_text.h"

FormPeer::FormPeer(TForm& form, QWidget* window, const QRect& client_rect)
    : QtControlPeer(form, window, client_rect) {
  window->setWindowTitle(ToQString(form.Caption()));
}

void FormPeer::Mirror(ControlProperty property) {
  if (property == ControlProperty::kCaption)
    Widget()->setWindowTitle(ToQString(Control().Caption()));
  QtControlPeer::Mirror(property);
}
