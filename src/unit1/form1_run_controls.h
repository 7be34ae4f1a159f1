#pragma once

#include <string>

#include "conversion/batch_run.h"

class TForm1;

// The conversion run's view of the window: the dialog's files, the
// direction choice, the progress bar and the status field.
class Form1RunControls : public BatchRunControls {
 public:
  explicit Form1RunControls(TForm1& form) : form_(form) {}

  int FileCount() override;
  std::string FileAt(int index) override;
  int DirectionIndex() override;
  void SetProgressMin(int min) override;
  void SetProgressMax(int max) override;
  int ProgressMin() override;
  void SetProgressPosition(int position) override;
  void StepProgress() override;
  void SetStatus(const std::string& text) override;

 private:
  TForm1& form_;
};
