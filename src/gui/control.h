#pragma once

#include <string>
#include <string_view>

#include "gui/component.h"
#include "gui/peer.h"

// Position and size in pixels at 96 pixels per inch: for a form on the
// screen, for a control in its form's client area.
struct TBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A visible control: its state lives here; a backend's peer mirrors it.
class TControl : public TComponent {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const TBounds& Bounds() const { return bounds_; }
  int TabOrder() const { return tab_order_; }

  ControlPeer* Peer() const { return peer_; }
  void SetPeer(ControlPeer* peer) { peer_ = peer; }

  bool SetDesignProperty(const DesignProperty& property) override;

 protected:
  void Changed(ControlProperty property);

 private:
  std::string caption_;
  bool enabled_ = true;
  TBounds bounds_;
  int tab_order_ = -1;
  ControlPeer* peer_ = nullptr;
};
