#include "convert_cli/error_meaning.h"

#include "conversion/in_out_error.h"

namespace {

struct Meaning {
  platform::OsError code;
  const char* text;
};

// Windows' codes that a conversion meets, on either system.
constexpr Meaning kMeanings[] = {
    {6, "the file was not open"},
    {8, "not enough memory"},
    {15, "the drive does not exist"},
    {17, "the file cannot be moved to another drive"},
    {19, "the medium is write-protected"},
    {21, "the device is not ready"},
    {29, "the device could not be written"},
    {30, "the device could not be read"},
    {31, "a device attached to the system is not working"},
    {32, "another program is using the file"},
    {33, "another program has locked part of the file"},
    {80, "the file exists"},
    {87, "a parameter is not valid"},
    {105, "it is not a file"},
    {109, "the pipe has been closed"},
    {112, "the disk is full"},
    {123, "the file name is not valid"},
    {183, "the file exists"},
    {206, "the path is longer than 259 bytes"},
    {223, "the file is too large"},
    {1117, "the device reported an I/O error"},
    {1307, "its owner or group cannot be kept"},
    {1921, "too many symbolic links"},
};

}  // namespace

std::string MessageWithMeaning(platform::OsError code) {
  std::string message = IoErrorMessage(code);
  for (const Meaning& meaning : kMeanings) {
    if (meaning.code == code) return message + " (" + meaning.text + ").";
  }
  return message;
}
