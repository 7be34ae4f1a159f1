// A run interrupted as each system call of it returns, one call after
// another: SIGINT, SIGTERM and SIGHUP, one file at a time and three at once,
// with unnamed files and without. Wherever the signal lands, nothing is left
// under a temporary name, and each file is either as it was before the run
// or as a whole run leaves it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "convert_cli/run_command.h"
#include "platform/fault_injection/file_faults.h"
#include "platform/replacement.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
namespace faults = platform::fault_injection;

namespace {

using Files = std::map<std::string, std::string>;

struct Case {
  int signal_number;
  int jobs;
  bool in_place;
  bool unnamed_refused;
};

std::string NameOf(const testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return std::string(sigabbrev_np(c.signal_number)) + "_j" + std::to_string(c.jobs) +
         (c.in_place ? "_in_place" : "_beside") + (c.unnamed_refused ? "_named" : "_unnamed");
}

Files Contents(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  }
  return files;
}

// Five sources and an earlier result of one of them, made afresh each time.
std::vector<std::string> Arguments(const TempFolder& folder, const Case& c) {
  fs::remove_all(folder.Path());
  fs::create_directories(folder.Path());
  std::vector<std::string> arguments = {"-j", std::to_string(c.jobs)};
  if (c.in_place) arguments.insert(arguments.end(), {"--in-place", "-f", "cp850", "-t", "utf-8"});
  for (const std::string& source : folder.MakeLetteredSources(5)) {
    WriteFileBytes(source, ReadFileBytes(source) + "caf\x82\n");
    arguments.push_back(source);
  }
  WriteFileBytes(folder.File("ANSI_b.txt"), "earlier\r\n");
  return arguments;
}

// The run in a child of its own, interrupted as its `call`-th system call
// returns (0: never); its wait status.
int RunInterrupted(const Case& c, const std::vector<std::string>& arguments, std::size_t call) {
  const pid_t child = fork();
  if (child == 0) {
    platform::DeleteUnfinishedFilesOnInterrupt();
    faults::RefuseUnnamedFiles(c.unnamed_refused);
    faults::InterruptAfter(call, c.signal_number);
    _exit(RunCommand(arguments).exit_code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

class InterruptedRun : public testing::TestWithParam<Case> {};

TEST_P(InterruptedRun, LeavesEachFileAsItWasOrWholeAndNoTemporaryName) {
  const Case& c = GetParam();
  TempFolder folder;
  const std::vector<std::string> arguments = Arguments(folder, c);
  const Files before = Contents(folder.Path());
  ASSERT_EQ(RunInterrupted(c, arguments, 0), 0);
  const Files after = Contents(folder.Path());
  ASSERT_NE(before, after);
  int status = 0;
  std::size_t call = 1;
  for (; call < 10000; ++call) {
    status = RunInterrupted(c, Arguments(folder, c), call);
    if (!WIFSIGNALED(status)) break;
    ASSERT_EQ(WTERMSIG(status), c.signal_number) << "call " << call;
    for (const auto& [name, bytes] : Contents(folder.Path())) {
      const bool was = before.contains(name) && before.at(name) == bytes;
      const bool whole = after.contains(name) && after.at(name) == bytes;
      EXPECT_TRUE(was || whole) << name << " after call " << call << " holds [" << bytes << "]";
    }
  }
  EXPECT_EQ(status, 0) << "the run never ended well";
  EXPECT_GT(call, 20u) << "too few calls were interrupted";
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    for (int jobs : {1, 3}) {
      for (bool in_place : {false, true}) {
        for (bool refused : {false, true})
          cases.push_back({signal_number, jobs, in_place, refused});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySystemCall, InterruptedRun, testing::ValuesIn(Cases()), NameOf);

}  // namespace
