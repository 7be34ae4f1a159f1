#pragma once

#include <QPoint>
#include <QSize>

#include "gui/control.h"
#include "gui/qt/dpi_scale.h"

// The design records a form's outer size, frame and caption bar included, as
// the Windows it was designed on drew them. Qt sizes a window by its client
// area and lets the window manager add the frame.
QSize ClientSizeOfDesign(const TBounds& form_bounds, const DpiScale& scale);
QPoint FramePositionOfDesign(const TBounds& form_bounds, const DpiScale& scale);
