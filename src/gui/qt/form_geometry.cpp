#include "gui/qt/form_geometry.h"

namespace {

// The sizing border and caption bar of the design's Windows at 96 pixels per
// inch; the controls were placed in what they leave.
constexpr int kDesignFrameBorder = 4;
constexpr int kDesignCaptionHeight = 19;

}  // namespace

QSize ClientSizeOfDesign(const TBounds& form_bounds, const DpiScale& scale) {
  const int width = form_bounds.width - 2 * kDesignFrameBorder;
  const int height = form_bounds.height - 2 * kDesignFrameBorder - kDesignCaptionHeight;
  return QSize(scale(width), scale(height));
}

QPoint FramePositionOfDesign(const TBounds& form_bounds, const DpiScale& scale) {
  return QPoint(scale(form_bounds.left), scale(form_bounds.top));
}
