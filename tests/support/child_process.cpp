/*
 * Runs a test's step in a forked process and carries its text back over a pipe. A failed system
 * call also comes back as text, the call's name and the reason, so the caller compares one string
 * either way.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr uid_t kNobody = 65534;

std::string Why(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

std::string ReadAll(int fd) {
  std::string text;
  char chunk[256];
  ssize_t count;
  while ((count = read(fd, chunk, sizeof chunk)) > 0) {
    text.append(chunk, static_cast<std::size_t>(count));
  }
  return text;
}

// _exit skips the exit handlers and buffered output the child inherited from the test program.
[[noreturn]] void ReportAndExit(int fd, const std::string& report) {
  ssize_t written = write(fd, report.data(), report.size());
  _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& work) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return Why("pipe");
  pid_t child = fork();
  if (child < 0) return Why("fork");
  if (child == 0) {
    close(pipe_fds[0]);
    ReportAndExit(pipe_fds[1], work());
  }
  // While the parent held this end open, ReadAll would never see end of file.
  close(pipe_fds[1]);
  std::string report = ReadAll(pipe_fds[0]);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child did not exit cleanly)";
  return report;
}

std::string DropRoot() {
  if (geteuid() != 0) return {};
  if (setgroups(0, nullptr) != 0) return Why("setgroups");
  if (setresgid(kNobody, kNobody, kNobody) != 0) return Why("setresgid");
  // The user goes last, since the group calls need root's rights.
  if (setresuid(kNobody, kNobody, kNobody) != 0) return Why("setresuid");
  return {};
}
