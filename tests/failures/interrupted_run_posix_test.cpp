// A run interrupted as each system call of it returns, one call after
// another: SIGINT, SIGTERM and SIGHUP, one file at a time and three at once,
// with unnamed files and without. Wherever the signal lands, nothing is left
// under a temporary name, and each file is either as it was before the run
// or as a whole run leaves it. SIGKILL, which no program can answer, leaves
// what the manual page says: a whole result under a temporary name, only in
// the instant it takes its name, or in place the source it swapped names
// with; where unnamed files cannot be made, the result as far as it was
// written.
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
#include "platform/temporary_name.h"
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

// Killed outright, a run may leave a result under a temporary name: whole,
// where it was made with no name, or as far as it was written. In place, a
// result takes its name by swapping it with the source's, which then stands
// under the temporary name until it is removed: the source as it was.
bool KilledMayLeave(const Case& c, const std::string& name, const std::string& bytes,
                    const Files& before, const Files& after) {
  if (!platform::IsTemporaryName(name)) return false;
  if (c.in_place) {
    for (const auto& [source, was] : before) {
      if (was == bytes) return true;
    }
  }
  for (const auto& [result, whole] : after) {
    if (c.unnamed_refused ? whole.starts_with(bytes) : whole == bytes) return true;
  }
  return false;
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
  int leaving_calls = 0;
  std::size_t call = 1;
  for (; call < 10000; ++call) {
    status = RunInterrupted(c, Arguments(folder, c), call);
    if (!WIFSIGNALED(status)) break;
    ASSERT_EQ(WTERMSIG(status), c.signal_number) << "call " << call;
    int left = 0;
    for (const auto& [name, bytes] : Contents(folder.Path())) {
      const bool was = before.contains(name) && before.at(name) == bytes;
      const bool whole = after.contains(name) && after.at(name) == bytes;
      if (!was && !whole && c.signal_number == SIGKILL &&
          KilledMayLeave(c, name, bytes, before, after)) {
        ++left;
        continue;
      }
      EXPECT_TRUE(was || whole) << name << " after call " << call << " holds [" << bytes << "]";
    }
    if (!c.unnamed_refused) {
      EXPECT_LE(left, c.jobs) << "after call " << call;
    }
    leaving_calls += left != 0 ? 1 : 0;
  }
  EXPECT_EQ(status, 0) << "the run never ended well";
  EXPECT_GT(call, 20u) << "too few calls were interrupted";
  // Named, closed, renamed: killed after either of the first two calls of
  // its five results, a nameless one is left under its temporary name; at
  // most one a thread at any instant.
  if (c.signal_number == SIGKILL && !c.unnamed_refused && c.jobs == 1) {
    EXPECT_EQ(leaving_calls, 10);
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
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
