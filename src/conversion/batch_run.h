#pragma once

#include <cstddef>
#include <string>

#include "conversion/text_block.h"

// What a conversion run needs from the window that starts it: the selected
// files, the direction choice, a progress bar and a status line.
class BatchRunControls {
 public:
  virtual ~BatchRunControls() = default;

  virtual int FileCount() = 0;
  virtual std::string FileAt(int index) = 0;
  // The direction choice's item index: 0 is OEM -> ANSI, 1 is ANSI -> OEM.
  virtual int DirectionIndex() = 0;

  virtual void SetProgressMin(int min) = 0;
  virtual void SetProgressMax(int max) = 0;
  virtual int ProgressMin() = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void StepProgress() = 0;

  virtual void SetStatus(const std::string& text) = 0;
};

// Converts every selected file in order, stepping the progress bar after each
// and ending with "Work complete"; the texts are messages/status_messages.h's.
// The first failure leaves as EInOutError with the later files untouched.
void RunBatchConversion(BatchRunControls& controls, std::size_t buffer_size = kTextBlockSize);
