#include "gui/win32/progress_bar_peer.h"

#include <commctrl.h>

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar, ChildSite& site) : bar_(bar) {
  widget_ = site.CreateChild(PROGRESS_CLASSA, "", WS_GROUP | DisabledStyle(bar), 0,
                             site.Scale(bar.Bounds()));
  ShowRange();
  ShowPosition();
}

// The control's own state keeps the position within the range, so the widget
// never clamps it differently.
void ProgressBarPeer::PropertyChanged(ControlProperty property) {
  MirrorCaptionOrEnabled(widget_, bar_, property);
  if (property == ControlProperty::kProgressRange) ShowRange();
  if (property == ControlProperty::kProgressRange ||
      property == ControlProperty::kProgressPosition) {
    ShowPosition();
  }
  RepaintNow(widget_);
}

void ProgressBarPeer::ShowRange() {
  SendMessageA(widget_, PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min()),
               static_cast<LPARAM>(bar_.Max()));
}

void ProgressBarPeer::ShowPosition() {
  SendMessageA(widget_, PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
}
