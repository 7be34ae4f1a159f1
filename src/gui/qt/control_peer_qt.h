#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "gui/control.h"
#include "gui/peer.h"

// A control's Qt widget. The peer places the widget, attaches itself to the
// control and mirrors every change at once, repainting the widget so the
// change shows even while a handler keeps the event loop waiting.
class QtControlPeer : public ControlPeer {
 public:
  QtControlPeer(TControl& control, QWidget* widget, const QRect& rect);
  QtControlPeer(const QtControlPeer&) = delete;
  QtControlPeer& operator=(const QtControlPeer&) = delete;

  QWidget* Widget() const { return widget_; }
  // The widgets Tab stops at, in order.
  virtual QList<QWidget*> TabStops() const { return {widget_}; }
  // Whether the widget shows its caption whole in its font.
  virtual bool CaptionFits() const { return true; }
  // Lays out the widget's parts again after the form's font changed.
  virtual void FontChanged() {}

  void PropertyChanged(ControlProperty property) final;

 protected:
  // Copies the property onto the widget without repainting it.
  virtual void Mirror(ControlProperty property);
  TControl& Control() const { return control_; }

 private:
  TControl& control_;
  QWidget* widget_;
};
