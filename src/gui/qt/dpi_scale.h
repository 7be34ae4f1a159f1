#pragma once

#include <QRect>

#include "gui/control.h"

class QScreen;

// Converts the design's lengths, laid out at 96 pixels per inch, to the
// screen's logical pixels.
class DpiScale {
 public:
  explicit DpiScale(double dots_per_inch) : factor_(dots_per_inch / 96.0) {}
  // The scale of the screen a new window opens on.
  static DpiScale OfPrimaryScreen();

  int operator()(int length) const;
  // Edges are scaled rather than sizes, so controls that touch in the design
  // still touch.
  QRect Rect(const TBounds& bounds) const;

 private:
  double factor_;
};
