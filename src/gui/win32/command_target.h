#pragma once

#include "platform/win32/windows_api.h"

// A peer that takes the notifications its widgets send to the form, such as
// a button's BN_CLICKED.
class CommandTarget {
 public:
  virtual void Command(HWND widget, WORD code) = 0;

 protected:
  ~CommandTarget() = default;
};

// The widget's own user data names its target, so the form needs no table.
void SetCommandTarget(HWND widget, CommandTarget* target);
// Null for a window that is not one of our widgets.
CommandTarget* CommandTargetOf(HWND widget);
