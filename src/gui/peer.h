#pragma once

// What a backend's widget learns about its control.
enum class ControlProperty {
  kCaption,
  kEnabled,
  kItems,
  kItemIndex,
  kProgressRange,
  kProgressPosition,
};

// A control's real widget, made by the backend. Controls work without one:
// then nothing is drawn, as in headless tests.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // Mirrors a changed property onto the widget and repaints it at once, so the
  // change shows even while a handler keeps the message loop waiting.
  virtual void PropertyChanged(ControlProperty property) = 0;
};
