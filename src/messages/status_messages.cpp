/*
 * Builds the progress texts from the caller's numbers: 2 and 5 give "Converting 2 file of 5".
 */
#include "messages/status_messages.h"

std::string ConvertingStatus(int number, int count) {
  return "Converting " + std::to_string(number) + " file of " + std::to_string(count);
}

std::string ConvertingFileStatus(int number) { return "Converting file " + std::to_string(number); }
