#pragma once

#include <string>

#include "conversion/text_reader.h"

// What the conversion of one file tells the user besides its result: notes
// on how it was read and what it loses, and how far it has got.
class FileReport {
 public:
  virtual ~FileReport() = default;
  // The file has been looked at and is now converted.
  virtual void Converting() = 0;
  // A line about the file: "read as ...", or a warning.
  virtual void Note(const std::string& text) = 0;
  // Who hears how far the file has been read, if anyone.
  virtual ReadProgress* Progress() = 0;
  // The result is about to go to standard output, which may be the terminal
  // the status lines are on.
  virtual void BeforeStandardOutput() = 0;
};
