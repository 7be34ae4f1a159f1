// When a long conversion shows its share done, and what the line says.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "convert_cli/progress_status.h"

namespace {

using std::chrono::milliseconds;

TEST(ProgressStatus, ShownOnceAFileTakesASecond) {
  const struct {
    milliseconds elapsed;
    std::uint64_t bytes_read;
    std::uint64_t size;
    std::optional<std::string> text;
  } kCases[] = {
      {milliseconds(0), 65536, 1000000, std::nullopt},
      {milliseconds(999), 500000, 1000000, std::nullopt},
      {milliseconds(1000), 420000, 1000000, "Converting 1 file of 3: 42%"},
      {milliseconds(5000), 0, 1000000, "Converting 1 file of 3: 0%"},
      {milliseconds(5000), 999999, 1000000, "Converting 1 file of 3: 99%"},
      {milliseconds(5000), 1000000, 1000000, "Converting 1 file of 3: 100%"},
      // A file that grew while it was read.
      {milliseconds(5000), 1500000, 1000000, "Converting 1 file of 3: 100%"},
      // A file emptied after it was opened.
      {milliseconds(5000), 0, 0, std::nullopt},
      // Beyond what 32 bits count.
      {milliseconds(5000), 3ull << 32, 4ull << 32, "Converting 1 file of 3: 75%"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ProgressStatus("Converting 1 file of 3", c.elapsed, c.bytes_read, c.size), c.text)
        << c.elapsed.count() << " ms, " << c.bytes_read << " of " << c.size;
  }
}

}  // namespace
