#include "conversion/batch_run.h"

#include "conversion/convert_file.h"
#include "conversion/direction.h"

void ConvertFileOfRun(BatchRunControls& controls, int index, std::string_view prefix,
                      Direction direction, std::size_t buffer_size) {
  const std::string file = controls.FileAt(index);
  ConversionOptions options;
  options.buffer_size = buffer_size;
  options.choice = controls.ChosenCodePages();
  options.naming = controls.ResultsNamed();
  options.dropped = controls.DroppedInputReport();
  options.refuse_utf16 = controls.RefusesUtf16();
  const std::string held = controls.TakeHeldInput();
  options.held_input = held;
  const std::string result_path = controls.ResultPathOf(file);
  options.result_path = result_path;
  options.keep_owner = controls.KeepsOwner();
  options.keep_date = controls.KeepsDate();
  if (controls.IsStandardStreams(file)) {
    ConvertStandardStreams(direction, options);
  } else {
    options.progress = controls.FileProgress();
    ConvertTextFile(file, prefix, direction, options);
  }
}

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
    ConvertFileOfRun(controls, i, prefix, direction, buffer_size);
    controls.StepProgress();
  }
  controls.SetStatus(kWorkCompleteStatus);
}
