#pragma once

#include "gui/control.h"

// A push button: a click runs its OnClick handler.
class TButton : public TControl {
 public:
  TNotifyEvent OnClick;

  // What a press of the button does, by mouse, keyboard or program.
  void Click();

  bool SetDesignEvent(std::string_view event, TNotifyEvent handler) override;
};
