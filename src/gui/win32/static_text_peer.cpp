#include "gui/win32/static_text_peer.h"

namespace {

DWORD BorderStyle(TStaticBorderStyle border) {
  if (border == TStaticBorderStyle::sbsSunken) return SS_SUNKEN;
  if (border == TStaticBorderStyle::sbsSingle) return WS_BORDER;
  return 0;
}

}  // namespace

// The text keeps its designed size whatever it says: the status line is laid
// out for it. An '&' marks an accelerator, as in every Windows label.
StaticTextPeer::StaticTextPeer(TStaticText& text, ChildSite& site) : text_(text) {
  widget_ =
      site.CreateChild(L"STATIC", text.Caption(),
                       SS_LEFT | WS_GROUP | BorderStyle(text.BorderStyle()) | DisabledStyle(text),
                       0, site.Scale(text.Bounds()));
}

void StaticTextPeer::PropertyChanged(ControlProperty property) {
  MirrorCaptionOrEnabled(widget_, text_, property);
  RepaintNow(widget_);
}
