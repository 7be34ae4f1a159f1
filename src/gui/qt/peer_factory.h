#pragma once

#include <memory>

#include "gui/control.h"
#include "gui/qt/control_peer_qt.h"
#include "gui/qt/dpi_scale.h"

// The peer and widget for a control of the form's client area `parent`;
// nothing for a class without a widget here, which then stays unseen.
std::unique_ptr<QtControlPeer> MakeControlPeer(TControl& control, QWidget* parent,
                                               const DpiScale& scale);
