/*
 * Runs a button's click handler, which a design binds under the event name "OnClick".
 */
#include "gui/button.h"

void TButton::Click() {
  if (OnClick) OnClick(this);
}

bool TButton::SetDesignEvent(std::string_view event, TNotifyEvent handler) {
  if (event != "OnClick") return false;
  OnClick = std::move(handler);
  return true;
}
