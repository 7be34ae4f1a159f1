#include "convert_cli/source_sample.h"

#include "conversion/in_out_error.h"

// A pipe gives what it has a piece at a time; a broken one has ended.
std::string ReadSample(platform::FileHandle file, std::string_view name, std::size_t limit,
                       const std::function<bool(std::string_view)>& enough) {
  std::string sample(limit, '\0');
  std::size_t filled = 0;
  while (filled < limit) {
    std::size_t count = 0;
    platform::OsError error =
        platform::ReadFromFile(file, sample.data() + filled, limit - filled, &count);
    if (error == platform::kErrorBrokenPipe) break;
    CheckIo(error, name);
    if (count == 0) break;
    filled += count;
    if (enough && enough(std::string_view(sample).substr(0, filled))) break;
  }
  sample.resize(filled);
  return sample;
}
