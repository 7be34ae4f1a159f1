#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/code_page_choice.h"
#include "conversion/direction.h"
#include "conversion/dropped_input.h"
#include "conversion/text_file.h"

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

  // Whether `file`, as FileAt gave it, stands for the standard input and
  // output rather than a file. The window's files are always files.
  virtual bool IsStandardStreams(const std::string& /*file*/) { return false; }

  // Who hears how far the current file has been read, if anyone: the window
  // counts whole files and needs no more.
  virtual ReadProgress* FileProgress() { return nullptr; }

  // The code pages chosen in place of the system's pair for the current
  // file, if any: the window has no such choice.
  virtual const CodePageChoice* ChosenCodePages() { return nullptr; }

  // Whether a UTF-16 file is refused rather than read as bytes; the window
  // reads every file as bytes.
  virtual bool RefusesUtf16() { return false; }

  // Bytes of standard input already read, when it stands for the current
  // file, to be converted first.
  virtual std::string TakeHeldInput() { return {}; }

  // Where the current file's result goes, empty for beside it with the
  // prefix; and whether it keeps the source's owner and permissions exactly,
  // and its modification time. The window's results are beside their sources.
  virtual std::string ResultPathOf(const std::string& /*file*/) { return {}; }
  virtual bool KeepsOwner() { return false; }
  virtual bool KeepsDate() { return false; }

  // When each result takes its name: the window's results stand under it
  // from the moment they are created.
  virtual ResultNaming ResultsNamed() { return ResultNaming::kWhenCreated; }

  // Who hears what the line rules left out of each file, if anyone: the
  // window says nothing of it.
  virtual DroppedInputListener* DroppedInputReport() { return nullptr; }
};

// The status line while file `number` (counted from 1) of `count` is converted.
std::string ConvertingStatus(int number, int count);

inline constexpr const char* kWorkCompleteStatus = "Work complete";

// Converts the `index`-th selected file, with the run's prefix and direction:
// one step of RunBatchConversion, for a caller that goes on past failures.
void ConvertFileOfRun(BatchRunControls& controls, int index, std::string_view prefix,
                      Direction direction, std::size_t buffer_size = kTextBlockSize);

// Converts every selected file in order, stepping the progress bar after each
// and ending with "Work complete". The first failure leaves as EInOutError
// with the later files untouched.
void RunBatchConversion(BatchRunControls& controls, std::size_t buffer_size = kTextBlockSize);
