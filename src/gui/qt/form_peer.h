#pragma once

#include "gui/form.h"
#include "gui/qt/control_peer_qt.h"

// A TForm as a top-level window: its caption is the window's title.
class FormPeer : public QtControlPeer {
 public:
  FormPeer(TForm& form, QWidget* window, const QRect& client_rect);

  QList<QWidget*> TabStops() const override { return {}; }

 protected:
  void Mirror(ControlProperty property) override;
};
