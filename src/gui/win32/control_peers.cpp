/*
 * Picks the Windows peer by the control's runtime type; FormWindow then sets it on the control and
 * owns it.
 */
#include "gui/win32/control_peers.h"

#include "gui/win32/button_peer.h"
#include "gui/win32/progress_bar_peer.h"
#include "gui/win32/radio_group_peer.h"
#include "gui/win32/static_text_peer.h"

std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control, ChildSite& site) {
  // The casts match derived classes too, so a more specific class must be tested before its base.
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    return std::make_unique<ButtonPeer>(*button, site);
  }
  if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
    return std::make_unique<RadioGroupPeer>(*group, site);
  }
  if (auto* bar = dynamic_cast<TProgressBar*>(&control)) {
    return std::make_unique<ProgressBarPeer>(*bar, site);
  }
  if (auto* text = dynamic_cast<TStaticText*>(&control)) {
    return std::make_unique<StaticTextPeer>(*text, site);
  }
  // FormWindow skips a control that gets null here.
  return nullptr;
}
