/*
 * Creates the push button for a TButton and brings its clicks back to the control.
 */
#include "gui/win32/button_peer.h"

#include "gui/application.h"

ButtonPeer::ButtonPeer(TButton& button, ChildSite& site) : button_(button) {
  widget_ = site.CreateChild(L"BUTTON", button.Caption(),
                             BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP | DisabledStyle(button), 0,
                             site.Scale(button.Bounds()));
  // The widget holds a plain pointer to this peer, which must not move or go while notifications
  // can arrive.
  SetCommandTarget(widget_, this);
}

void ButtonPeer::PropertyChanged(ControlProperty property) {
  MirrorCaptionOrEnabled(widget_, button_, property);
  RepaintNow(widget_);
}

void ButtonPeer::Command(HWND, WORD code) {
  // FormWindow also sends BN_CLICKED here when Enter is pressed on the focused button.
  if (code == BN_CLICKED) Application->Dispatch([this] { button_.Click(); });
}
