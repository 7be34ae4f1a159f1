// A run ended outright, as TerminateProcess ends a program, as each system
// call of it returns, one call after another, one file at a time and three
// at once: an unfinished result goes with the program, each file is either
// as it was before the run or as a whole run leaves it, and a result is left
// under a temporary name only when the end comes in the one call between
// its making and its mark for deletion (empty), or between the mark's end
// and its rename (complete).
//
// Each run is a child process of this program's own, waited for on its
// handle: under Wine that handle is signalled once the server has closed
// the child's handles, and with them deleted what goes with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "convert_cli/run_command.h"
#include "platform/fault_injection/file_faults.h"
#include "platform/temporary_name.h"
#include "platform/win32/windows_api.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
namespace faults = platform::fault_injection;

namespace {

using Files = std::map<std::string, std::string>;

constexpr int kEndedOutright = 9;
constexpr const char* kChildSetting = "TRELVANE_INTERRUPTED_RUN";

struct Case {
  int jobs;
  bool in_place;
};

Files Contents(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  }
  return files;
}

std::vector<std::string> Arguments(const fs::path& folder, const Case& c) {
  std::vector<std::string> arguments = {"-j", std::to_string(c.jobs)};
  if (c.in_place) arguments.insert(arguments.end(), {"--in-place", "-f", "cp850", "-t", "utf-8"});
  for (const char* name : {"a.txt", "b.txt"}) arguments.push_back((folder / name).string());
  return arguments;
}

// Two sources and an earlier result of one of them, made afresh each time:
// each run is a Wine process, which costs.
void MakeSources(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"a.txt", "b.txt"}) {
    WriteFileBytes((folder / name).string(), std::string("line ") + name + "\ncaf\x82\n");
  }
  WriteFileBytes((folder / "ANSI_b.txt").string(), "earlier\r\n");
}

// Ends the child as another program would, once it says its call returned;
// its exit code. The bounds are a last guard against a child that hangs.
DWORD EndWhenAsked(HANDLE process, HANDLE asked) {
  const HANDLE either[] = {asked, process};
  if (WaitForMultipleObjects(2, either, FALSE, 120000) == WAIT_OBJECT_0) {
    TerminateProcess(process, 128 + kEndedOutright);
  }
  DWORD code = 255;
  if (WaitForSingleObject(process, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  return code;
}

// This program again, running only the child's test below; its exit code.
DWORD RunChild(const fs::path& folder, const Case& c, std::size_t call) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE asked = CreateEventA(&inherited, TRUE, FALSE, nullptr);
  const std::string setting =
      std::to_string(call) + " " + std::to_string(reinterpret_cast<std::uintptr_t>(asked)) + " " +
      std::to_string(c.jobs) + " " + (c.in_place ? "1 " : "0 ") + folder.string();
  SetEnvironmentVariableA(kChildSetting, setting.c_str());
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = std::string("\"") + program + "\" --gtest_filter=InterruptedRunChild.*";
  HANDLE quiet =
      CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = quiet;
  PROCESS_INFORMATION process{};
  DWORD code = 255;
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    code = EndWhenAsked(process.hProcess, asked);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(quiet);
  CloseHandle(asked);
  SetEnvironmentVariableA(kChildSetting, nullptr);
  return code;
}

// A complete result under a temporary name, or an empty one: Windows makes a
// file and marks it for deletion in two calls.
bool MayBeLeft(const std::string& name, const std::string& bytes, const Files& after) {
  if (!platform::IsTemporaryName(name)) return false;
  if (bytes.empty()) return true;
  for (const auto& [result, whole] : after) {
    if (whole == bytes) return true;
  }
  return false;
}

// The files after `call` that are neither as before nor as after, but for
// complete results under a temporary name, which it counts in `*left`.
void CheckFiles(const fs::path& folder, const Files& before, const Files& after, std::size_t call,
                int* left) {
  for (const auto& [name, bytes] : Contents(folder)) {
    const bool was = before.contains(name) && before.at(name) == bytes;
    const bool whole = after.contains(name) && after.at(name) == bytes;
    if (!was && !whole && MayBeLeft(name, bytes, after)) {
      ++*left;
      continue;
    }
    EXPECT_TRUE(was || whole) << name << " after call " << call << " holds [" << bytes << "]";
  }
}

TEST(InterruptedRun, EndedAfterEachCallLeavesEachFileAsItWasOrWhole) {
  for (const Case& c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE("jobs " + std::to_string(c.jobs));
    TempFolder folder;
    const fs::path root = folder.Path() / "run";
    MakeSources(root);
    const Files before = Contents(root);
    ASSERT_EQ(RunChild(root, c, 0), 0u);
    const Files after = Contents(root);
    ASSERT_NE(before, after);
    DWORD code = 0;
    int leaving_calls = 0;
    std::size_t call = 1;
    for (; call < 10000; ++call) {
      MakeSources(root);
      code = RunChild(root, c, call);
      if (code != 128 + kEndedOutright) break;
      int left = 0;
      CheckFiles(root, before, after, call, &left);
      EXPECT_LE(left, c.jobs) << "after call " << call;
      leaving_calls += left != 0 ? 1 : 0;
    }
    EXPECT_EQ(code, 0u) << "the run never ended well";
    EXPECT_GT(call, 15u) << "too few calls were interrupted";
    // Two results, each ended once between made and marked, and once
    // between unmarked and renamed.
    if (c.jobs == 1) {
      EXPECT_EQ(leaving_calls, 4);
    }
  }
}

// The run itself, in the child RunChild starts; nothing where it was not.
TEST(InterruptedRunChild, RunsTheConversionEndedAfterTheCallAsked) {
  const char* setting = std::getenv(kChildSetting);
  if (setting == nullptr) GTEST_SKIP() << "only in a child of the test above";
  char* rest = nullptr;
  const std::size_t call = std::strtoul(setting, &rest, 10);
  const std::uintptr_t asked = std::strtoul(rest, &rest, 10);
  const int jobs = static_cast<int>(std::strtol(rest, &rest, 10));
  const bool in_place = std::strtol(rest, &rest, 10) != 0;
  const fs::path folder(rest + 1);
  faults::AnnounceInterruptsTo(reinterpret_cast<void*>(asked));
  faults::InterruptAfter(call, kEndedOutright);
  EXPECT_EQ(RunCommand(Arguments(folder, {jobs, in_place})).exit_code, 0);
}

}  // namespace
