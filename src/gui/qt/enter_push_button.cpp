#include "gui/qt/enter_push_button.h"

#include <QKeyEvent>

namespace {

// Enter from the main keyboard or the keypad, with no Shift, Ctrl or Alt.
bool IsPlainEnter(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && (event.modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier;
}

}  // namespace

void EnterPushButton::keyPressEvent(QKeyEvent* event) {
  if (!IsPlainEnter(*event)) {
    QPushButton::keyPressEvent(event);
    return;
  }
  if (!event->isAutoRepeat()) click();
}
