// Output lost on its way to standard output is known at the end, from the
// writes or from the close, and fails the run.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "convert_cli/convert_command.h"
#include "convert_cli/standard_stream_buffer.h"

namespace {

platform::OsError g_write_fails = platform::kSuccess;
platform::OsError g_close_fails = platform::kSuccess;
int g_closes = 0;

platform::OsError Write(std::string_view) { return g_write_fails; }
platform::OsError Close() {
  ++g_closes;
  return g_close_fails;
}

TEST(StandardStreamBuffer, CloseGivesTheFirstFailureOfAWriteOrOfTheClose) {
  const struct {
    // The results of the write and of the close, and the one that buffer.Close() must give back.
    platform::OsError write, close, told;
  } kCases[] = {
      {platform::kSuccess, platform::kSuccess, platform::kSuccess},
      {platform::kErrorDiskFull, platform::kSuccess, platform::kErrorDiskFull},
      {platform::kSuccess, platform::kErrorIoDevice, platform::kErrorIoDevice},
      {platform::kErrorInvalidHandle, platform::kErrorIoDevice, platform::kErrorInvalidHandle},
  };
  for (const auto& c : kCases) {
    g_write_fails = c.write, g_close_fails = c.close, g_closes = 0;
    StandardStreamBuffer buffer(Write, Close);
    std::ostream out(&buffer);
    // The flush forces a write before the close; the second line is still unflushed when Close is
    // called. In the last case both fail, and the write's kErrorInvalidHandle is told because it
    // came first.
    out << "a.txt: ascii\n" << std::flush << "b.txt: ascii\n";
    EXPECT_EQ(buffer.Close(), c.told) << c.write << " " << c.close;
    EXPECT_EQ(g_closes, 1) << "closed even after a failed write";
  }
}

// A failure of a write while the text piles up is kept too, though the
// writes after it succeed.
TEST(StandardStreamBuffer, AFailureAmongManyLinesIsKept) {
  g_write_fails = platform::kErrorDiskFull, g_close_fails = platform::kSuccess;
  StandardStreamBuffer buffer(Write, Close);
  std::ostream out(&buffer);
  for (int i = 0; i < 1000; ++i) out << std::string(99, 'x') << '\n';
  // Writes succeed from here on, so the error can only come from one made during the loop. Had all
  // 100,000 bytes waited for Close, it would give kSuccess.
  g_write_fails = platform::kSuccess;
  EXPECT_EQ(buffer.Close(), platform::kErrorDiskFull);
}

TEST(ExitCodeAfterOutput, LostOutputFailsARunThatWouldSucceedAndSaysSo) {
  const struct {
    platform::OsError closing;
    // Lost output turns 0 into 1, but a run that has already failed keeps its code: 2 stays 2.
    int exit_code, result;
    const char* told;
  } kCases[] = {
      {platform::kSuccess, 0, 0, ""},
      {platform::kSuccess, 1, 1, ""},
      {platform::kErrorDiskFull, 0, 1,
       "trelvane-convert: standard output: I/O error 112 (the disk is full).\n"},
      {platform::kErrorInvalidHandle, 1, 1,
       "trelvane-convert: standard output: I/O error 6 (the file was not open).\n"},
      {platform::kErrorBrokenPipe, 2, 2,
       "trelvane-convert: standard output: I/O error 109 (the pipe has been closed).\n"},
  };
  for (const auto& c : kCases) {
    std::ostringstream out, err;
    Printer printer(out, err, false);
    EXPECT_EQ(ExitCodeAfterOutput(c.closing, c.exit_code, printer), c.result) << c.closing;
    EXPECT_EQ(err.str(), c.told);
    // The message goes to err alone, since standard output is the stream that failed.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
