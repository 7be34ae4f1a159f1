#pragma once

#include "gui/button.h"
#include "gui/win32/child_site.h"
#include "gui/win32/command_target.h"

// A TButton as a Windows push button. No button is the default one: Enter
// presses the focused button only.
class ButtonPeer : public ControlPeer, public CommandTarget {
 public:
  ButtonPeer(TButton& button, ChildSite& site);

  void PropertyChanged(ControlProperty property) override;
  void Command(HWND widget, WORD code) override;

 private:
  TButton& button_;
  HWND widget_;
};
