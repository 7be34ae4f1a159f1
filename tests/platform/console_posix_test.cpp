// Whether standard error is a terminal decides whether progress is shown: a
// pseudo-terminal counts, a pipe does not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "support/child_process.h"

namespace {

// In a child, so the test program's own standard error stays as it was.
std::string TerminalAnswerWithStandardError(int fd) {
  return RunInChild([fd] {
    if (dup2(fd, STDERR_FILENO) < 0) return std::string("dup2 failed");
    return std::string(platform::StandardErrorIsTerminal() ? "terminal" : "no terminal");
  });
}

TEST(StandardErrorIsTerminal, APseudoTerminalIsOneAPipeIsNot) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  EXPECT_EQ(TerminalAnswerWithStandardError(terminal), "terminal");
  close(terminal);
  close(master);

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  EXPECT_EQ(TerminalAnswerWithStandardError(pipe_fds[1]), "no terminal");
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
