/*
 * Picks the Qt peer by the control's runtime type and hands it the design bounds scaled to the
 * screen.
 */
#include "gui/qt/peer_factory.h"

#include "gui/qt/button_peer.h"
#include "gui/qt/progress_bar_peer.h"
#include "gui/qt/radio_group_peer.h"
#include "gui/qt/static_text_peer.h"

std::unique_ptr<QtControlPeer> MakeControlPeer(TControl& control, QWidget* parent,
                                               const DpiScale& scale) {
  const QRect rect = scale.Rect(control.Bounds());
  // A cast also matches derived classes, so a class derived from one tested here needs its own
  // test before it.
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    return std::make_unique<ButtonPeer>(*button, parent, rect);
  }
  if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
    // The group also takes the scale, as it places its items itself with scaled margins.
    return std::make_unique<RadioGroupPeer>(*group, parent, rect, scale);
  }
  if (auto* bar = dynamic_cast<TProgressBar*>(&control)) {
    return std::make_unique<ProgressBarPeer>(*bar, parent, rect);
  }
  if (auto* text = dynamic_cast<TStaticText*>(&control)) {
    return std::make_unique<StaticTextPeer>(*text, parent, rect);
  }
  return nullptr;
}
