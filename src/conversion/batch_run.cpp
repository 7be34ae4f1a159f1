#include "conversion/batch_run.h"

#include "conversion/convert_file.h"
#include "conversion/direction.h"

namespace {

void ConvertOne(BatchRunControls& controls, int index, std::string_view prefix, Direction direction,
                std::size_t buffer_size) {
  const std::string file = controls.FileAt(index);
  if (controls.IsStandardStreams(file)) {
    ConvertStandardStreams(direction, buffer_size, controls.ChosenCodePages());
  } else {
    ConvertTextFile(file, prefix, direction, buffer_size, controls.FileProgress(),
                    controls.ChosenCodePages());
  }
}

}  // namespace

std::string ConvertingStatus(int number, int count) {
  return "Converting " + std::to_string(number) + " file of " + std::to_string(count);
}

void RunBatchConversion(BatchRunControls& controls, std::size_t buffer_size) {
  const int count = controls.FileCount();
  controls.SetProgressMin(0);
  controls.SetProgressMax(count);
  controls.SetProgressPosition(controls.ProgressMin());
  const Direction direction = DirectionFromItemIndex(controls.DirectionIndex());
  const std::string_view prefix = ResultPrefix(direction);
  for (int i = 0; i < count; ++i) {
    controls.SetStatus(ConvertingStatus(i + 1, count));
    ConvertOne(controls, i, prefix, direction, buffer_size);
    controls.StepProgress();
  }
  controls.SetStatus(kWorkCompleteStatus);
}
