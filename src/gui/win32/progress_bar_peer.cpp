#include "gui/win32/progress_bar_peer.h"

#include <commctrl.h>

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar, ChildSite& site) : bar_(bar) {
  widget_ = site.CreateChild(PROGRESS_CLASSW, "", WS_GROUP | DisabledStyle(bar), 0,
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

void ProgressBarPeer::ShowRange() { SetRange(bar_.Min(), bar_.Max()); }

// With visual styles the bar eases forward on a timer, which a handler busy
// with a conversion run does not let tick, but it draws a step back at once:
// so each position is reached from one beyond it, the range widened for that
// when the position is its end.
void ProgressBarPeer::ShowPosition() {
  const int position = bar_.Position();
  const bool at_end = position >= bar_.Max();
  if (at_end) SetRange(bar_.Min(), position + 1);
  SendMessageW(widget_, PBM_SETPOS, static_cast<WPARAM>(position + 1), 0);
  SendMessageW(widget_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  if (at_end) ShowRange();
}

void ProgressBarPeer::SetRange(int min, int max) {
  SendMessageW(widget_, PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
}
