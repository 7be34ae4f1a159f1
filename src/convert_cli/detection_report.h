#pragma once

#include <string>

#include "detection/text_detection.h"

// What --detect prints of one file, after "FILE: ": the page first, as a
// number scripts can read ("ascii" and "binary" where there is none), then
// its name and whatever helps a person: the language, how sure, and the
// page that comes next when it is close.
std::string DetectionReport(const TextDetection& detection);

// A reading as a note names it: "866 Cyrillic (DOS), Russian".
std::string ReadingName(unsigned page, const char* language);
