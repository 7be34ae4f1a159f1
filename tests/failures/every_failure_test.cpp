// Every file operation of a conversion failed in turn, as SQLite's I/O error
// tests fail every call: whichever one fails, users see its code's message,
// the source stays as it was, no file stays open, what was written before the
// failure stays, and nothing after it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/batch_run.h"
#include "conversion/convert_file.h"
#include "conversion/in_out_error.h"
#include "conversion/inexact_character_error.h"
#include "failures/open_files.h"
#include "platform/fault_injection/file_faults.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
namespace faults = platform::fault_injection;
using faults::FileOperation;

namespace {

constexpr Direction kDirection = Direction::kOemToAnsi;

// A code of its own for each kind of operation, so the message tells which failed.
platform::OsError CodeFor(FileOperation operation) {
  switch (operation) {
    case FileOperation::kOpen:
      return platform::kErrorFileNotFound;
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
    case FileOperation::kClose:
      break;
  }
  return 1117;  // ERROR_IO_DEVICE
}

const char* NameOf(FileOperation operation) {
  constexpr const char* kNames[] = {"open",  "create",       "read",   "write",
                                    "close", "put in place", "remove", "keep attributes"};
  return kNames[static_cast<int>(operation)];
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

// What a failure of `operation` leaves under the result's name, whose whole
// would be `complete`. A result named only when complete is never seen
// unfinished: the earlier one stays. One named when created is not there
// yet when creating it or naming it fails, and the earlier one stays; else
// it holds a beginning of the whole: everything when only a close failed,
// the full buffers written before a failed write, the lines finished before
// a failed read but for the full buffers of a long line already written.
void ExpectWrittenAsFarAsItGot(const std::string& result, const std::string& complete,
                               FileOperation operation, ResultNaming naming) {
  if (naming == ResultNaming::kWhenComplete || operation == FileOperation::kOpen ||
      operation == FileOperation::kCreate || operation == FileOperation::kPutInPlace) {
    EXPECT_EQ(ReadFileBytes(result), kEarlierResult);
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
  const ConversionOptions options{.naming = GetParam()};
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  const std::string result = folder.File("ANSI_a.txt");
  WriteFileBytes(source, SourceText('a'));
  faults::FailOperation(0, platform::kSuccess);
  ConvertTextFile(source, "ANSI_", kDirection, options);
  const std::string complete = ReadFileBytes(result);
  const std::vector<FileOperation> operations = faults::Operations();
  ASSERT_GT(operations.size(), 12u) << "too few blocks to fail in turn";
  ASSERT_EQ(std::count(operations.begin(), operations.end(), FileOperation::kPutInPlace), 1);

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    const FileOperation operation = operations[n - 1];
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operation));
    WriteFileBytes(result, kEarlierResult);
    const std::string open_before = OpenFilesAsTheSystemCounts();
    faults::FailOperation(n, CodeFor(operation));
    try {
      ConvertTextFile(source, "ANSI_", kDirection, options);
      ExpectFailedCleanly(nullptr, CodeFor(operation), open_before);
    } catch (const EInOutError& failure) {
      ExpectFailedCleanly(&failure, CodeFor(operation), open_before);
    }
    EXPECT_EQ(ReadFileBytes(source), SourceText('a'));
    ExpectWrittenAsFarAsItGot(result, complete, operation, GetParam());
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"ANSI_a.txt", "a.txt"}));
  }
  faults::FailOperation(0, platform::kSuccess);
}

// Records what a run shows: its status lines and the bar's position.
class ShownControls : public BatchRunControls {
 public:
  ShownControls(std::vector<std::string> files, ResultNaming naming)
      : files_(std::move(files)), naming_(naming) {}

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
  ResultNaming ResultsNamed() override { return naming_; }

 private:
  std::vector<std::string> files_;
  ResultNaming naming_;
};

// The file, counted from 0, whose conversion the `n`-th operation belongs to.
std::size_t FileOfOperation(const std::vector<std::size_t>& operations_before_file, std::size_t n) {
  std::size_t file = 0;
  while (file + 1 < operations_before_file.size() && operations_before_file[file + 1] < n) {
    ++file;
  }
  return file;
}

TEST_P(EveryFailureInTurn, BatchOfThreeFiles) {
  TempFolder folder;
  const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt"};
  std::vector<std::string> sources, results, complete;
  for (const std::string& name : names) {
    sources.push_back(folder.File(name));
    results.push_back(folder.File("ANSI_" + name));
    WriteFileBytes(sources.back(), SourceText(name[0]));
  }
  faults::FailOperation(0, platform::kSuccess);
  ShownControls dry_run(sources, GetParam());
  RunBatchConversion(dry_run);
  for (const std::string& result : results) complete.push_back(ReadFileBytes(result));
  const std::vector<FileOperation> operations = faults::Operations();

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    const FileOperation operation = operations[n - 1];
    const std::size_t failing = FileOfOperation(dry_run.operations_before_file, n);
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operation) + " of file " +
                 std::to_string(failing + 1));
    for (const std::string& result : results) WriteFileBytes(result, kEarlierResult);
    const std::string open_before = OpenFilesAsTheSystemCounts();
    ShownControls controls(sources, GetParam());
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
        ExpectWrittenAsFarAsItGot(results[i], complete[i], operation, GetParam());
      } else {
        EXPECT_EQ(ReadFileBytes(results[i]), kEarlierResult);
      }
    }
    EXPECT_EQ(FolderEntries(folder).size(), 6u) << "a file left behind";
  }
  faults::FailOperation(0, platform::kSuccess);
}

// In place, with owner and date kept: whichever operation fails, the file
// is byte for byte as it was, and nothing is left beside it.
TEST(EveryFailureInTurnInPlace, OneFileKeepingOwnerAndDate) {
  TempFolder folder;
  const std::string file = folder.File("a.txt");
  WriteFileBytes(file, SourceText('a'));
  const ConversionOptions options{.naming = ResultNaming::kWhenComplete,
                                  .result_path = file,
                                  .keep_owner = true,
                                  .keep_date = true};
  faults::FailOperation(0, platform::kSuccess);
  ConvertTextFile(file, "", kDirection, options);
  const std::string converted = ReadFileBytes(file);
  const std::vector<FileOperation> operations = faults::Operations();
  ASSERT_EQ(std::count(operations.begin(), operations.end(), FileOperation::kKeepAttributes), 2);

  for (std::size_t n = 1; n <= operations.size(); ++n) {
    SCOPED_TRACE("operation " + std::to_string(n) + ", " + NameOf(operations[n - 1]));
    WriteFileBytes(file, SourceText('a'));
    const std::string open_before = OpenFilesAsTheSystemCounts();
    faults::FailOperation(n, CodeFor(operations[n - 1]));
    try {
      ConvertTextFile(file, "", kDirection, options);
      ExpectFailedCleanly(nullptr, CodeFor(operations[n - 1]), open_before);
    } catch (const EInOutError& failure) {
      ExpectFailedCleanly(&failure, CodeFor(operations[n - 1]), open_before);
    }
    EXPECT_EQ(ReadFileBytes(file), SourceText('a'));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a.txt"});
  }
  faults::FailOperation(0, platform::kSuccess);
  EXPECT_NE(converted, SourceText('a'));
}

// A strict stop deletes the unfinished result. Should deleting it fail as
// well, the stop is still what the user hears of, every file is released and
// the earlier result stays; the unfinished file itself, under its own name,
// may then be left (Windows has deleted it with its handle already).
TEST(StrictStop, WhoseRemovalFailsStillReportsTheStop) {
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  const std::string result = folder.File("OEM_a.txt");
  WriteFileBytes(source, "ok\n\xE2\x82\xAC\n");  // the euro sign, which 866 lacks
  const CodePageChoice choice{{866, 65001}, true};
  const ConversionOptions options{.choice = &choice, .naming = ResultNaming::kWhenComplete};
  WriteFileBytes(result, kEarlierResult);
  faults::FailOperation(0, platform::kSuccess);
  EXPECT_THROW(ConvertTextFile(source, "OEM_", Direction::kAnsiToOem, options),
               InexactCharacterError);
  const std::vector<FileOperation>& operations = faults::Operations();
  auto removal = std::find(operations.begin(), operations.end(), FileOperation::kRemove);
  ASSERT_NE(removal, operations.end()) << "the unfinished result was not deleted";

  faults::FailOperation(static_cast<std::size_t>(removal - operations.begin()) + 1,
                        platform::kErrorSharingViolation);
  EXPECT_THROW(ConvertTextFile(source, "OEM_", Direction::kAnsiToOem, options),
               InexactCharacterError);

  EXPECT_EQ(faults::OpenFileCount(), 0u);
  EXPECT_EQ(ReadFileBytes(result), kEarlierResult);
  EXPECT_EQ(ReadFileBytes(source), "ok\n\xE2\x82\xAC\n");
  faults::FailOperation(0, platform::kSuccess);
}

INSTANTIATE_TEST_SUITE_P(Namings, EveryFailureInTurn,
                         testing::Values(ResultNaming::kWhenCreated, ResultNaming::kWhenComplete),
                         [](const testing::TestParamInfo<ResultNaming>& param) {
                           return param.param == ResultNaming::kWhenCreated ? "NamedWhenCreated"
                                                                            : "NamedWhenComplete";
                         });

}  // namespace
