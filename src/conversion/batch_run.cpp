/*
 * Drives a run through the controls alone: the file count and direction are read once before the
 * loop, each path just before its file is converted.
 */
#include "conversion/batch_run.h"

#include "conversion/convert_file.h"
#include "conversion/direction.h"
#include "messages/status_messages.h"

void RunBatchConversion(BatchRunControls& controls, std::size_t buffer_size) {
  const int count = controls.FileCount();
  controls.SetProgressMin(0);
  controls.SetProgressMax(count);
  controls.SetProgressPosition(controls.ProgressMin());
  const Direction direction = DirectionFromItemIndex(controls.DirectionIndex());
  const std::string_view prefix = ResultPrefix(direction);
  for (int i = 0; i < count; ++i) {
    controls.SetStatus(ConvertingStatus(i + 1, count));
    ConvertTextFile(controls.FileAt(i), prefix, direction, {.buffer_size = buffer_size});
    controls.StepProgress();
  }
  // Reached only when no conversion threw; with no files the loop is skipped and this still shows.
  controls.SetStatus(kWorkCompleteStatus);
}
