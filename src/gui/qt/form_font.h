#pragma once

#include <QFont>

#include "gui/form.h"
#include "gui/qt/dpi_scale.h"

// The font nearest the form's design font on this system, at the design's
// character height scaled to the screen.
QFont FormFont(const TFont& font, const DpiScale& scale);
