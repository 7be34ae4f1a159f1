#pragma once

#include <string>

#include "gui/control.h"
#include "platform/win32/windows_api.h"

// A rectangle in the screen's pixels, as the widgets are placed.
struct PixelBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The screen's pixels per inch; the process is DPI-aware, so this is the real one.
int SystemDpi();

// Where a form's controls get their widgets: the form window, its font and the
// scale from design pixels (96 per inch) to the screen's.
class ChildSite {
 public:
  ChildSite(HWND parent, HFONT font, int dpi) : parent_(parent), font_(font), dpi_(dpi) {}

  HWND Parent() const { return parent_; }
  int Scale(int design_pixels) const;
  PixelBounds Scale(const TBounds& bounds) const;
  // The height of a line of text in the form's font.
  int TextHeight() const;
  // A visible child widget in the form's font, under a control ID of its own.
  HWND CreateChild(const wchar_t* window_class, const std::string& text, DWORD style, DWORD ex_style,
                   const PixelBounds& bounds);

 private:
  HWND parent_;
  HFONT font_;
  int dpi_;
  // IDOK and IDCANCEL stay free: Enter and Esc send them to the form.
  int next_id_ = 100;
};

// WS_DISABLED for a control that starts disabled.
DWORD DisabledStyle(const TControl& control);

// Shows a widget's change now, even while a handler keeps the message loop waiting.
void RepaintNow(HWND widget);

// What every widget mirrors of its control: the caption and whether it is enabled.
void MirrorCaptionOrEnabled(HWND widget, const TControl& control, ControlProperty property);
