#pragma once

#include <QPushButton>

// A push button that Enter presses when it has the focus, as Space does.
// Qt's buttons take Enter only in dialogs, as their default button; the
// program's window is no dialog, and its users press the focused button.
class EnterPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
