#pragma once

#include <memory>

#include "gui/control.h"
#include "gui/win32/child_site.h"

// The widget of a control of one of the layer's standard classes; null for
// a class without one.
std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control, ChildSite& site);
