/*
 * Keeps a progress bar's numbers and tells its widget about changes. The setters and StepIt store
 * first, clamp next and notify last, so the widget reads a position already in range.
 */
#include "gui/progress_bar.h"

#include <algorithm>

void TProgressBar::SetMin(int min) {
  min_ = min;
  ClampPosition();
  Changed(ControlProperty::kProgressRange);
}

void TProgressBar::SetMax(int max) {
  max_ = max;
  ClampPosition();
  Changed(ControlProperty::kProgressRange);
}

void TProgressBar::SetPosition(int position) {
  position_ = position;
  ClampPosition();
  Changed(ControlProperty::kProgressPosition);
}

void TProgressBar::StepIt() {
  position_ += step_;
  // The overshoot carries over: in 0..100, 95 plus 10 gives 5. Landing exactly on 100 stays there.
  if (position_ > max_) position_ = min_ + (position_ - max_);
  ClampPosition();
  Changed(ControlProperty::kProgressPosition);
}

void TProgressBar::ClampPosition() {
  // std::clamp needs ordered bounds; when Min exceeds Max, the position becomes Min.
  position_ = std::clamp(position_, min_, std::max(min_, max_));
}

bool TProgressBar::SetDesignProperty(const DesignProperty& property) {
  if (property.name == "Min") {
    min_ = DesignInteger(property);
  } else if (property.name == "Max") {
    max_ = DesignInteger(property);
  } else if (property.name == "Position") {
    position_ = DesignInteger(property);
  } else if (property.name == "Step") {
    step_ = DesignInteger(property);
  } else {
    return TControl::SetDesignProperty(property);
  }
  return true;
}
