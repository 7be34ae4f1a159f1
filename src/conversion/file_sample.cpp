/*
 * Opens a file or standard input, gathers its first bytes over as many reads as that takes, and
 * closes a file it opened whether reading succeeds or fails; standard input stays open.
 */
#include "conversion/file_sample.h"

#include "conversion/in_out_error.h"
#include "platform/file.h"

namespace {

// Reads until `limit` bytes or the end; a pipe gives what it has a piece at a time.
void ReadUpTo(platform::FileHandle file, std::size_t limit, std::string& sample,
              std::string_view path) {
  sample.resize(limit);
  std::size_t filled = 0;
  while (filled < limit) {
    std::size_t count = 0;
    platform::OsError error =
        platform::ReadFromFile(file, sample.data() + filled, limit - filled, &count);
    // A pipe whose writing end has closed can report this instead of a count of zero, so it ends
    // the sample without an error.
    if (error == platform::kErrorBrokenPipe) break;
    CheckIo(error, path);
    if (count == 0) break;
    filled += count;
  }
  sample.resize(filled);
}

}  // namespace

std::string ReadFileSample(std::string_view path, bool standard_input, std::size_t limit) {
  platform::FileHandle file = platform::kNoFile;
  const std::string name(path);
  CheckIo(standard_input ? platform::OpenStandardInput(&file)
                         : platform::OpenFileForReading(name.c_str(), &file),
          path);
  std::string sample;
  try {
    ReadUpTo(file, limit, sample, path);
  } catch (...) {
    // This close's result is ignored, so the caller gets the read's error.
    if (!standard_input) platform::CloseFile(file);
    throw;
  }
  if (!standard_input) CheckIo(platform::CloseFile(file), path);
  return sample;
}
