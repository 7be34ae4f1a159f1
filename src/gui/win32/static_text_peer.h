#pragma once

#include "gui/static_text.h"
#include "gui/win32/child_site.h"

// A TStaticText as a Windows static control of the designed size.
class StaticTextPeer : public ControlPeer {
 public:
  StaticTextPeer(TStaticText& text, ChildSite& site);

  void PropertyChanged(ControlProperty property) override;

 private:
  TStaticText& text_;
  HWND widget_;
};
