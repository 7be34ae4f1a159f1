#pragma once

#include "gui/control.h"

// A bar showing Position within Min..Max. Like the Windows control, the
// position always stays within the range.
class TProgressBar : public TControl {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Step() const { return step_; }
  void SetMin(int min);
  void SetMax(int max);
  void SetPosition(int position);
  // Advances the position by Step; past Max it starts again from Min.
  void StepIt();

  bool SetDesignProperty(const DesignProperty& property) override;

 private:
  void ClampPosition();

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
};
