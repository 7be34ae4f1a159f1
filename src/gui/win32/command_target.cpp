/*
 * Keeps a widget's CommandTarget pointer in its GWLP_USERDATA slot.
 */
#include "gui/win32/command_target.h"

void SetCommandTarget(HWND widget, CommandTarget* target) {
  SetWindowLongPtrW(widget, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
}

CommandTarget* CommandTargetOf(HWND widget) {
  if (widget == nullptr) return nullptr;
  // User data starts at zero, so a widget without a target gives null.
  return reinterpret_cast<CommandTarget*>(GetWindowLongPtrW(widget, GWLP_USERDATA));
}
