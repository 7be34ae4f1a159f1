#pragma once

#include <QLabel>

#include "gui/qt/control_peer_qt.h"
#include "gui/static_text.h"

// A TStaticText as a label of one line, framed as its border style says.
class StaticTextPeer : public QtControlPeer {
 public:
  StaticTextPeer(TStaticText& text, QWidget* parent, const QRect& rect);

  bool CaptionFits() const override;

 protected:
  void Mirror(ControlProperty property) override;

 private:
  void ShowCaption();

  TStaticText& text_;
  QLabel* label_;
};
