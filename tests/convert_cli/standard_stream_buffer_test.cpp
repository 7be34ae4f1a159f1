// trelvane-convert's standard error hands each line over whole, at a flush,
// and the bytes arrive unchanged where standard error is no console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "convert_cli/standard_stream_buffer.h"
#include "platform/console.h"
#include "support/child_process.h"

namespace {

// What reached a pipe on standard error before and after the flush, in a
// child, so the test program's own standard error stays as it was.
std::string WrittenBeforeAndAfterFlush(const std::string& text) {
  return RunInChild([&text] {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0 || dup2(pipe_fds[1], STDERR_FILENO) < 0) return std::string("setup");
    StandardStreamBuffer buffer(platform::WriteStandardError);
    std::ostream err(&buffer);
    err << text;
    char bytes[256];
    auto Drain = [&] {
      ssize_t count = read(pipe_fds[0], bytes, sizeof bytes);
      return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string();
    };
    // A mark, so the read before the flush finds something and does not wait.
    if (write(pipe_fds[1], "|", 1) != 1) return std::string("mark");
    std::string before = Drain();
    err.flush();
    return before + Drain();
  });
}

TEST(StandardStreamBuffer, HandsTheTextOverWholeAtTheFlush) {
  EXPECT_EQ(WrittenBeforeAndAfterFlush("Converting 1 file of 1\n"), "|Converting 1 file of 1\n");
  EXPECT_EQ(WrittenBeforeAndAfterFlush("trelvane-convert: caf\xC3\xA9.txt: File not found.\n"),
            "|trelvane-convert: caf\xC3\xA9.txt: File not found.\n");
}

std::string g_written;
platform::OsError Keep(std::string_view text) {
  g_written += std::string(text) + "|";
  return platform::kSuccess;
}

// Many lines unflushed, as a --dry-run over a large tree writes them, go out
// by whole lines rather than piling up until the end.
TEST(StandardStreamBuffer, ManyLinesGoOutWholeWithoutWaitingForTheFlush) {
  g_written.clear();
  StandardStreamBuffer buffer(Keep);
  std::ostream out(&buffer);
  const std::string line(99, 'x');
  for (int i = 0; i < 1000; ++i) out << line << '\n';
  out << "half a line";
  ASSERT_FALSE(g_written.empty()) << "nothing went out before the flush";
  EXPECT_EQ(g_written.back(), '|');
  EXPECT_EQ(g_written[g_written.size() - 2], '\n') << "a line was cut";
  out.flush();
  EXPECT_TRUE(g_written.ends_with("half a line|"));
}

}  // namespace
