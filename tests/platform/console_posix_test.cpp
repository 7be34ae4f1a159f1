// Whether standard error is a terminal decides whether progress is shown: a
// pseudo-terminal counts, a pipe does not. A standard stream the program was
// started without stays failing, and no file takes its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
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

// Each stream closed in turn, in a child: a file opened afterwards gets
// another descriptor, and the stream refuses what a closed one refuses.
TEST(StandInForClosedStandardStreams, AFileOpenedLaterNeverTakesAStreamsPlace) {
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    EXPECT_EQ(RunInChild([stream] {
                close(stream);
                platform::StandInForClosedStandardStreams();
                const int file = open("/dev/zero", O_RDWR);
                char byte = 'x';
                const bool refused = stream == STDIN_FILENO ? read(stream, &byte, 1) < 0
                                                            : write(stream, &byte, 1) < 0;
                const bool apart = file != stream;
                return std::string(refused && errno == EBADF ? "refused" : "taken") +
                       (apart ? ", apart" : ", in its place");
              }),
              "refused, apart")
        << stream;
  }
}

// Streams that are open stay as they are.
TEST(StandInForClosedStandardStreams, OpenStreamsAreLeftAlone) {
  EXPECT_EQ(RunInChild([] {
              int pipe_fds[2];
              if (pipe(pipe_fds) != 0 || dup2(pipe_fds[1], STDOUT_FILENO) < 0) return "setup";
              platform::StandInForClosedStandardStreams();
              char byte = 'x';
              return write(STDOUT_FILENO, &byte, 1) == 1 ? "written" : "refused";
            }),
            "written");
}

}  // namespace
