/*
 * Restores activation before focus, since activating a window can itself move the focus; destroyed
 * windows are skipped.
 */
#include "gui/win32/saved_focus.h"

SavedFocus::SavedFocus() : active_(GetActiveWindow()), focus_(GetFocus()) {}

SavedFocus::~SavedFocus() {
  if (active_ != nullptr && IsWindow(active_)) SetActiveWindow(active_);
  if (focus_ != nullptr && IsWindow(focus_) && IsWindowEnabled(focus_)) SetFocus(focus_);
}
