// Every file operation of a conversion failed in turn, as SQLite's I/O error
// tests fail every call: whichever one fails, users see its code's message,
// the source stays as it was, no file stays open, what was written before the
// failure stays, and nothing after it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/batch_run.h"
#include "conversion/convert_file.h"
#include "conversion/in_out_error.h"
#include "conversion/inexact_character_error.h"
#include "convert_cli/convert_command.h"
#include "failures/open_files.h"
#include "messages/failure_messages.h"
#include "messages/status_messages.h"
#include "platform/fault_injection/file_faults.h"
#include "support/one_file_conversion.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
namespace faults = platform::fault_injection;
using faults::FileOperation;

namespace {

constexpr Direction kDirection = Direction::kOemToAnsi;

// The window names its result as it makes it; trelvane-convert only once
// it is complete.
enum class ResultNaming { kWhenCreated, kWhenComplete };

void Convert(const std::string& source, ResultNaming naming) {
  if (naming == ResultNaming::kWhenCreated) {
    ConvertTextFile(source, "ANSI_", kDirection);
  } else {
    ConvertAsCommandLine(source);
  }
}

// A code of its own for each kind of operation, so the message tells which
// failed; none that a layer above reads as something else (a folder on the
// way that is not there, or a name taken).
platform::OsError CodeFor(FileOperation operation) {
  switch (operation) {
    case FileOperation::kOpen:
      return platform::kErrorTooManyOpenFiles;
    case FileOperation::kCreate:
      return platform::kErrorAccessDenied;
    case FileOperation::kRead:
      return 30;  // ERROR_READ_FAULT
    case FileOperation::kWrite:
      return platform::kErrorDiskFull;
    case FileOperation::kPutInPlace:
      return 17;  // ERROR_NOT_SAME_DEVICE
    case FileOperation::kRemove:
      return platform::kErrorSharingViolation;
    case FileOperation::kKeepAttributes:
      return platform::kErrorOwnerNotKept;
    case FileOperation::kStatus:
      return platform::kErrorInvalidHandle;
    case FileOperation::kList:
      return platform::kErrorNotReady;
    case FileOperation::kMakeFolder:
      return platform::kErrorWriteProtect;
    case FileOperation::kClose:
    case FileOperation::kCloseQuietly:
      break;
  }
  return platform::kErrorIoDevice;
}

// A switch, not a list in the enum's order: a new operation is a warning
// here until it has its name, and two names cannot swap places unseen.
const char* NameOf(FileOperation operation) {
  switch (operation) {
    case FileOperation::kOpen:
      return "open";
    case FileOperation::kCreate:
      return "create";
    case FileOperation::kRead:
      return "read";
    case FileOperation::kWrite:
      return "write";
    case FileOperation::kClose:
      return "close";
    case FileOperation::kPutInPlace:
      return "put in place";
    case FileOperation::kRemove:
      return "remove";
    case FileOperation::kKeepAttributes:
      return "keep attributes";
    case FileOperation::kStatus:
      return "status";
    case FileOperation::kList:
      return "list a folder";
    case FileOperation::kMakeFolder:
      return "make a folder";
    case FileOperation::kCloseQuietly:
      return "close quietly";
  }
  return "?";
}

// Lines of several lengths, one longer than two blocks, LF and CR LF ends,
// and bytes above 0x7F for the translation to change; over six blocks.
std::string SourceText(char letter) {
  std::string text;
  for (int i = 0; i < 12; ++i) {
    text +=
        std::string(1, letter) + " caf\x82 " + std::string(static_cast<std::size_t>(i * 7), 'x');
    text += i % 3 == 0 ? "\r\n" : "\n";
  }
  return text + std::string(300, '\xB0') + "\nlast";
}

// What stood under the result's name before the run.
const std::string kEarlierResult = "an earlier result\r\n";

// The call, counted from 1, with which the result of the file whose calls
// are (begin, end] of `operations` takes its name: the last naming call.
std::size_t NamedAt(const std::vector<FileOperation>& operations, std::size_t begin,
                    std::size_t end) {
  std::size_t named_at = 0;
  for (std::size_t n = begin + 1; n <= end; ++n) {
    if (operations[n - 1] == FileOperation::kPutInPlace) named_at = n;
  }
  return named_at;
}

// What a failure of `operation` leaves under the result's name, whose whole
// would be `complete`. A result named only when complete is never seen
// unfinished: the earlier one stays, or once it has its name (Windows closes
// it after), it is whole. One named when created is not there
// yet when a call up to its naming fails, and the earlier one stays; else
// it holds a beginning of the whole: everything when only a close failed,
// the full buffers written before a failed write, the lines finished before
// a failed read but for the full buffers of a long line already written.
void ExpectWrittenAsFarAsItGot(const std::string& result, const std::string& complete,
                               FileOperation operation, ResultNaming naming, bool before_named) {
  if (before_named) {
    EXPECT_EQ(ReadFileBytes(result), kEarlierResult);
    return;
  }
  if (naming == ResultNaming::kWhenComplete) {
    EXPECT_EQ(ReadFileBytes(result), complete);
    return;
  }
  ASSERT_TRUE(FileExists(result));
  const std::string written = ReadFileBytes(result);
  EXPECT_EQ(written, complete.substr(0, written.size()));
  if (operation == FileOperation::kClose) {
    EXPECT_EQ(written, complete);
  }
  if (operation == FileOperation::kWrite) {
    EXPECT_EQ(written.size() % kTextBlockSize, 0u);
  }
  if (operation == FileOperation::kRead) {
    EXPECT_TRUE(written.ends_with("\r\n") || written.size() % kTextBlockSize == 0)
        << written.size() << " bytes";
  }
}

// The failure's code and message, and no file left open by any count.
void ExpectFailedCleanly(const EInOutError* failure, platform::OsError code,
                         const std::string& open_before) {
  ASSERT_NE(failure, nullptr) << "no failure raised";
  EXPECT_EQ(failure->ErrorCode(), code);
  EXPECT_EQ(failure->what(), IoErrorMessage(code));
  EXPECT_EQ(faults::OpenFileCount(), 0u);
  EXPECT_EQ(OpenFilesAsTheSystemCounts(), open_before);
}

std::vector<std::string> FolderEntries(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EveryFailureInTurn : public testing::TestWithParam<ResultNaming> {};

TEST_P(EveryFailureInTurn, OneConversionOfSeveralBlocks) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  const std::string result = folder.File("ANSI_a.txt");
  WriteFileBytes(source, SourceText('a'));
  // As in every run below, so that the calls come in the same order: a name
  // looked at takes more calls on Windows when something stands there.
  WriteFileBytes(result, kEarlierResult);
  faults::FailOperation(0, platform::kSuccess);
  Convert(source, GetParam());
  const std::string complete = ReadFileBytes(result);
  const std::vector<FileOperation> operations = faults::Operations();
  ASSERT_GT(operations.size(), 12u) << "too few blocks to fail in turn";
  ASSERT_GE(std::count(operations.begin(), operations.end(), FileOperation::kPutInPlace), 1);

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    const FileOperation operation = operations[n - 1];
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operation));
    if (operation == FileOperation::kCloseQuietly) continue;  // it fails nothing: see the tree
    WriteFileBytes(result, kEarlierResult);
    const std::string open_before = OpenFilesAsTheSystemCounts();
    faults::FailOperation(n, CodeFor(operation));
    try {
      Convert(source, GetParam());
      ExpectFailedCleanly(nullptr, CodeFor(operation), open_before);
    } catch (const EInOutError& failure) {
      ExpectFailedCleanly(&failure, CodeFor(operation), open_before);
    }
    EXPECT_EQ(ReadFileBytes(source), SourceText('a'));
    ExpectWrittenAsFarAsItGot(result, complete, operation, GetParam(),
                              n <= NamedAt(operations, 0, operations.size()));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"ANSI_a.txt", "a.txt"}));
  }
  faults::FailOperation(0, platform::kSuccess);
}

// Records what a run shows: its status lines and the bar's position.
class ShownControls : public BatchRunControls {
 public:
  explicit ShownControls(std::vector<std::string> files) : files_(std::move(files)) {}

  std::vector<std::string> statuses;
  // How many file operations had been counted when each file's status was set.
  std::vector<std::size_t> operations_before_file;
  int position = 0;

  int FileCount() override { return static_cast<int>(files_.size()); }
  std::string FileAt(int index) override { return files_.at(static_cast<std::size_t>(index)); }
  int DirectionIndex() override { return static_cast<int>(kDirection); }
  void SetProgressMin(int) override {}
  void SetProgressMax(int) override {}
  int ProgressMin() override { return 0; }
  void SetProgressPosition(int value) override { position = value; }
  void StepProgress() override { ++position; }
  void SetStatus(const std::string& text) override {
    statuses.push_back(text);
    operations_before_file.push_back(faults::Operations().size());
  }

 private:
  std::vector<std::string> files_;
};

// The file, counted from 0, whose conversion the `n`-th operation belongs to.
std::size_t FileOfOperation(const std::vector<std::size_t>& operations_before_file, std::size_t n) {
  std::size_t file = 0;
  while (file + 1 < operations_before_file.size() && operations_before_file[file + 1] < n) {
    ++file;
  }
  return file;
}

// The window's run, whose results are named as they are made.
TEST(EveryFailureInTurnOfARun, BatchOfThreeFiles) {
  TempFolder folder;
  const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt"};
  std::vector<std::string> sources, results, complete;
  for (const std::string& name : names) {
    sources.push_back(folder.File(name));
    results.push_back(folder.File("ANSI_" + name));
    WriteFileBytes(sources.back(), SourceText(name[0]));
  }
  for (const std::string& result : results) WriteFileBytes(result, kEarlierResult);
  faults::FailOperation(0, platform::kSuccess);
  ShownControls dry_run(sources);
  RunBatchConversion(dry_run);
  for (const std::string& result : results) complete.push_back(ReadFileBytes(result));
  const std::vector<FileOperation> operations = faults::Operations();

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    const FileOperation operation = operations[n - 1];
    const std::size_t failing = FileOfOperation(dry_run.operations_before_file, n);
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operation) + " of file " +
                 std::to_string(failing + 1));
    if (operation == FileOperation::kCloseQuietly) continue;
    for (const std::string& result : results) WriteFileBytes(result, kEarlierResult);
    const std::string open_before = OpenFilesAsTheSystemCounts();
    ShownControls controls(sources);
    faults::FailOperation(n, CodeFor(operation));
    try {
      RunBatchConversion(controls);
      ExpectFailedCleanly(nullptr, CodeFor(operation), open_before);
    } catch (const EInOutError& failure) {
      ExpectFailedCleanly(&failure, CodeFor(operation), open_before);
    }

    const int count = static_cast<int>(sources.size());
    EXPECT_EQ(controls.statuses.back(), ConvertingStatus(static_cast<int>(failing) + 1, count));
    EXPECT_EQ(std::count(controls.statuses.begin(), controls.statuses.end(), kWorkCompleteStatus),
              0);
    EXPECT_EQ(controls.position, static_cast<int>(failing));
    for (std::size_t i = 0; i < sources.size(); ++i) {
      EXPECT_EQ(ReadFileBytes(sources[i]), SourceText(names[i][0]));
      SCOPED_TRACE(names[i]);
      if (i < failing) {
        EXPECT_EQ(ReadFileBytes(results[i]), complete[i]);
      } else if (i == failing) {
        const std::size_t begin = dry_run.operations_before_file[i];
        const std::size_t end =
            i + 1 < sources.size() ? dry_run.operations_before_file[i + 1] : operations.size();
        ExpectWrittenAsFarAsItGot(results[i], complete[i], operation, ResultNaming::kWhenCreated,
                                  n <= NamedAt(operations, begin, end));
      } else {
        EXPECT_EQ(ReadFileBytes(results[i]), kEarlierResult);
      }
    }
    EXPECT_EQ(FolderEntries(folder).size(), 6u) << "a file left behind";
  }
  faults::FailOperation(0, platform::kSuccess);
}

// In place, with owner and date kept: whichever operation fails, the file
// is byte for byte as it was (or, should Windows' close after the rename
// fail, wholly converted), and nothing is left beside it.
TEST(EveryFailureInTurnInPlace, OneFileKeepingOwnerAndDate) {
  TempFolder folder;
  const std::string file = folder.File("a.txt");
  WriteFileBytes(file, SourceText('a'));
  const FileOptions options{.place = ResultPlace::kInPlace, .keep_date = true};
  faults::FailOperation(0, platform::kSuccess);
  ConvertAsCommandLine(file, options);
  const std::string converted = ReadFileBytes(file);
  const std::vector<FileOperation> operations = faults::Operations();
  ASSERT_GE(std::count(operations.begin(), operations.end(), FileOperation::kKeepAttributes), 2);

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operations[n - 1]));
    if (operations[n - 1] == FileOperation::kCloseQuietly) continue;
    WriteFileBytes(file, SourceText('a'));
    const std::string open_before = OpenFilesAsTheSystemCounts();
    faults::FailOperation(n, CodeFor(operations[n - 1]));
    try {
      ConvertAsCommandLine(file, options);
      ExpectFailedCleanly(nullptr, CodeFor(operations[n - 1]), open_before);
    } catch (const EInOutError& failure) {
      ExpectFailedCleanly(&failure, CodeFor(operations[n - 1]), open_before);
    }
    const bool named = n > NamedAt(operations, 0, operations.size());
    EXPECT_EQ(ReadFileBytes(file), named ? converted : SourceText('a'));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a.txt"});
  }
  faults::FailOperation(0, platform::kSuccess);
  EXPECT_NE(converted, SourceText('a'));
}

// A strict stop gives up the unfinished result. Whichever operation fails
// on the way, before the stop or in giving up the result, every file is
// released, the earlier result stays, the source is as it was and nothing
// is left beside them.
TEST(StrictStop, WhateverFailsOnTheWayLeavesNothingBehind) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  const std::string result = folder.File("OEM_a.txt");
  WriteFileBytes(source, "ok\n\xE2\x82\xAC\n");  // the euro sign, which 866 lacks
  const FileOptions options{.direction = Direction::kAnsiToOem,
                            .choice = CodePageChoice{{866, 65001}, true},
                            .prefix = "OEM_"};
  WriteFileBytes(result, kEarlierResult);
  faults::FailOperation(0, platform::kSuccess);
  EXPECT_THROW(ConvertAsCommandLine(source, options), InexactCharacterError);
  const std::vector<FileOperation> operations = faults::Operations();

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operations[n - 1]));
    if (operations[n - 1] == FileOperation::kCloseQuietly) continue;
    faults::FailOperation(n, CodeFor(operations[n - 1]));
    EXPECT_ANY_THROW(ConvertAsCommandLine(source, options));
    EXPECT_EQ(faults::OpenFileCount(), 0u);
    EXPECT_EQ(ReadFileBytes(result), kEarlierResult);
    EXPECT_EQ(ReadFileBytes(source), "ok\n\xE2\x82\xAC\n");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"OEM_a.txt", "a.txt"}));
  }
  faults::FailOperation(0, platform::kSuccess);
}

// A tree converted in place by trelvane-convert: whichever call fails, of
// the walk or of a file, the run says so and exits 1 (but for the closing
// of a folder, which loses nothing), every file is either
// as it was or wholly converted, and no unfinished file stays anywhere;
// with files converted one at a time, and several at once (-j), where the
// calls of different files interleave and the one that fails is found
// afterwards.
class EveryFailureInTurnOfATree : public testing::TestWithParam<const char*> {};

TEST_P(EveryFailureInTurnOfATree, InPlace) {
  TempFolder folder;
  const fs::path root = folder.Path() / "tree";
  const std::vector<std::string> names = {"a.txt", "sub/b.txt", "sub/deeper/c.txt"};
  auto make_tree = [&] {
    for (const std::string& name : names) {
      fs::create_directories((root / name).parent_path());
      WriteFileBytes((root / name).string(), SourceText(name[0]));
    }
  };
  auto run = [&] {
    std::ostringstream out, err;
    return RunConvertCommand({"-r", "--in-place", "--keep-going", "-j", GetParam(), root.string()},
                             out, err);
  };
  make_tree();
  faults::FailOperation(0, platform::kSuccess);
  ASSERT_EQ(run(), 0);
  std::vector<std::string> converted;
  for (const std::string& name : names) converted.push_back(ReadFileBytes((root / name).string()));
  const std::vector<FileOperation> operations = faults::Operations();

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    fs::remove_all(root);
    make_tree();
    const std::string open_before = OpenFilesAsTheSystemCounts();
    const platform::OsError code = CodeFor(operations[n - 1]);
    faults::FailOperation(n, code);
    const int exit_code = run();
    ASSERT_GE(faults::Operations().size(), n);
    const FileOperation failed = faults::Operations()[n - 1];
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(failed));
    // With other files under way, a file that ran out of descriptors or disk
    // space is converted again once they gave theirs back: the run may end
    // well, every file converted. Closing what nothing was written to loses
    // nothing, and fails nothing.
    const bool tried_again =
        std::string_view(GetParam()) != "1" && exit_code == 0 &&
        (code == platform::kErrorTooManyOpenFiles || code == platform::kErrorDiskFull);
    if (!tried_again) {
      EXPECT_EQ(exit_code, failed == FileOperation::kCloseQuietly ? 0 : 1);
    }
    EXPECT_EQ(faults::OpenFileCount(), 0u);
    EXPECT_EQ(OpenFilesAsTheSystemCounts(), open_before);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string now = ReadFileBytes((root / names[i]).string());
      EXPECT_TRUE(now == SourceText(names[i][0]) || now == converted[i]) << names[i];
      if (tried_again) {
        EXPECT_EQ(now, converted[i]) << names[i];
      }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".~")) << entry.path();
    }
  }
  faults::FailOperation(0, platform::kSuccess);
}

INSTANTIATE_TEST_SUITE_P(Jobs, EveryFailureInTurnOfATree, testing::Values("1", "2"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string("Jobs") + param.param;
                         });

INSTANTIATE_TEST_SUITE_P(Namings, EveryFailureInTurn,
                         testing::Values(ResultNaming::kWhenCreated, ResultNaming::kWhenComplete),
                         [](const testing::TestParamInfo<ResultNaming>& param) {
                           return param.param == ResultNaming::kWhenCreated ? "NamedWhenCreated"
                                                                            : "NamedWhenComplete";
                         });

}  // namespace
