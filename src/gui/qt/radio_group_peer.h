#pragma once

#include <QButtonGroup>
#include <QGroupBox>

#include "gui/qt/control_peer_qt.h"
#include "gui/qt/dpi_scale.h"
#include "gui/radio_group.h"

// A TRadioGroup as a captioned box of radio buttons, one per item, in rows of
// equal height. A click on an item chooses it in the control.
class RadioGroupPeer : public QtControlPeer {
 public:
  RadioGroupPeer(TRadioGroup& group, QWidget* parent, const QRect& rect, const DpiScale& scale);

  QList<QWidget*> TabStops() const override;
  bool CaptionFits() const override;
  void FontChanged() override { PlaceItems(); }

 protected:
  void Mirror(ControlProperty property) override;

 private:
  void MakeItems();
  void PlaceItems();
  void CheckItem();

  TRadioGroup& group_;
  QGroupBox* box_;
  QButtonGroup* buttons_;
  DpiScale scale_;
};
