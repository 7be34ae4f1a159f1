/*
 * Scales design measures to screen pixels and creates child widgets in the form's font. The free
 * functions at the end let peers set a widget's first state and later mirror changes of its
 * control.
 */
#include "gui/win32/child_site.h"

#include "platform/win32/wide_text.h"

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // At the fallback of 96 scaling changes nothing.
  return dpi > 0 ? dpi : 96;
}

// MulDiv rounds to the nearest pixel: 75 design pixels at 120 dpi are 93.75, which gives 94.
int ChildSite::Scale(int design_pixels) const { return MulDiv(design_pixels, dpi_, 96); }

PixelBounds ChildSite::Scale(const TBounds& bounds) const {
  return {Scale(bounds.left), Scale(bounds.top), Scale(bounds.width), Scale(bounds.height)};
}

int ChildSite::TextHeight() const {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The former font goes back before the release, because a font still selected into a DC must not
  // be deleted.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

// Captions are UTF-8, as every string of the program's; Windows takes them
// in UTF-16.
HWND ChildSite::CreateChild(const wchar_t* window_class, const std::string& text, DWORD style,
                            DWORD ex_style, const PixelBounds& bounds) {
  // For a child window the menu argument carries the control ID, counted up from 100 in order of
  // creation.
  const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_id_++));
  HWND widget = CreateWindowExW(ex_style, window_class, platform::Wide(text).c_str(),
                                WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                                bounds.width, bounds.height, parent_, id,
                                GetModuleHandleW(nullptr), nullptr);
  // A standard control draws in the system font until it gets WM_SETFONT.
  SendMessageW(widget, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return widget;
}

DWORD DisabledStyle(const TControl& control) { return control.Enabled() ? 0 : WS_DISABLED; }

void RepaintNow(HWND widget) {
  RedrawWindow(widget, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void MirrorCaptionOrEnabled(HWND widget, const TControl& control, ControlProperty property) {
  if (property == ControlProperty::kCaption) SetWindowTextW(widget, platform::Wide(control.Caption()).c_str());
  if (property == ControlProperty::kEnabled) EnableWindow(widget, control.Enabled());
}
