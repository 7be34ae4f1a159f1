#include "convert_cli/files_in_flight.h"

#include <algorithm>

#include "conversion/in_out_error.h"

namespace {

constexpr std::size_t kFilesAThreadAhead = 8;

// What one file under way may hold open: its source, its result, the folder
// of a file named by its path or reached through a link, and its folder's
// copy in an output folder.
constexpr std::size_t kDescriptorsAFile = 4;

// Left for the standard streams, the output folder's own, and what a file
// opens for a moment.
constexpr std::size_t kDescriptorsKept = 16;

}  // namespace

FilesInFlight::FilesInFlight(int threads, std::size_t descriptors_left) {
  const std::size_t usable =
      descriptors_left > kDescriptorsKept ? descriptors_left - kDescriptorsKept : 0;
  most_ = std::clamp<std::size_t>(usable / kDescriptorsAFile, 1,
                                  kFilesAThreadAhead * static_cast<std::size_t>(threads));
}

bool FilesInFlight::Halve() {
  if (most_ == 1) return false;
  most_ /= 2;
  return true;
}

bool RanShort(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    return error.ErrorCode() == platform::kErrorTooManyOpenFiles ||
           error.ErrorCode() == platform::kErrorDiskFull;
  } catch (...) {
    return false;
  }
}
