#pragma once

#include "gui/button.h"
#include "gui/qt/control_peer_qt.h"
#include "gui/qt/enter_push_button.h"

// A TButton as a push button that is never a default button: Enter and Space
// press the button that has the focus.
class ButtonPeer : public QtControlPeer {
 public:
  ButtonPeer(TButton& button, QWidget* parent, const QRect& rect);

  bool CaptionFits() const override;

 protected:
  void Mirror(ControlProperty property) override;

 private:
  EnterPushButton* button_widget_;
};
