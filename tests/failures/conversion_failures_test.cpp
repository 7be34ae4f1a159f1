// Failures of a conversion that every operating system can produce: each one must raise
// EInOutError with the code and message users know, and must leave the files as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/convert_file.h"
#include "conversion/direction.h"
#include "conversion/in_out_error.h"
#include "platform/file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr Direction kDirection = Direction::kOemToAnsi;
const std::string kSourceBytes = "first line\r\nsecond line\nthird\r\n";

struct Failure {
  platform::OsError code;
  std::string message;
};

// Runs the conversion, which must fail; returns what it raised.
std::optional<Failure> ConvertAndCatch(const std::string& source) {
  try {
    ConvertTextFile(source, ResultPrefix(kDirection), kDirection);
  } catch (const EInOutError& error) {
    return Failure{error.ErrorCode(), error.what()};
  }
  return std::nullopt;
}

std::string ResultName(const std::string& name) {
  return std::string(ResultPrefix(kDirection)) + name;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ConversionFailureTest, MissingSourceIsFileNotFoundAndLeavesAnyResultAlone) {
  for (bool result_exists : {false, true}) {
    SCOPED_TRACE(result_exists ? "result exists" : "no result");
    TempFolder folder;
    const std::string result = folder.File(ResultName("missing.txt"));
    const std::string old_result = "an earlier result\r\n\x1A";
    if (result_exists) WriteFileBytes(result, old_result);

    std::optional<Failure> failure = ConvertAndCatch(folder.File("missing.txt"));

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 2u);
    EXPECT_EQ(failure->message, "File not found");
    if (result_exists) {
      EXPECT_EQ(ReadFileBytes(result), old_result);
    } else {
      EXPECT_FALSE(FileExists(result));
    }
  }
}

// A source whose folder part names no folder: either it does not exist, or
// it is a file.
TEST(ConversionFailureTest, SourceInFolderThatIsNotThereIsInvalidFilename) {
  struct Case {
    const char* what;
    const char* folder_name;
    bool folder_is_a_file;
  };
  const Case cases[] = {
      {"folder missing", "no such folder", false},
      {"folder is a file", "plain.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string parent = folder.File(c.folder_name);
    if (c.folder_is_a_file) WriteFileBytes(parent, kSourceBytes);
    const std::string source = (fs::path(parent) / "a.txt").string();

    std::optional<Failure> failure = ConvertAndCatch(source);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 3u);
    EXPECT_EQ(failure->message, "Invalid filename");
    if (c.folder_is_a_file) {
      EXPECT_EQ(ReadFileBytes(parent), kSourceBytes);
      EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{c.folder_name});
    } else {
      EXPECT_TRUE(FolderEntries(folder.Path()).empty());
    }
  }
}

// Windows refuses to open a folder as a file, whether it is the source or
// stands where the result goes.
TEST(ConversionFailureTest, FolderInPlaceOfAFileIsAccessDenied) {
  {
    SCOPED_TRACE("folder as the source");
    TempFolder folder;
    fs::create_directory(folder.File("dir.txt"));

    std::optional<Failure> failure = ConvertAndCatch(folder.File("dir.txt"));

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 5u);
    EXPECT_EQ(failure->message, "File access denied");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"dir.txt"});
  }
  {
    SCOPED_TRACE("folder where the result goes");
    TempFolder folder;
    const std::string source = folder.File("a.txt");
    WriteFileBytes(source, kSourceBytes);
    fs::create_directory(folder.File(ResultName("a.txt")));

    std::optional<Failure> failure = ConvertAndCatch(source);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 5u);
    EXPECT_EQ(failure->message, "File access denied");
    EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    EXPECT_TRUE(fs::is_directory(folder.File(ResultName("a.txt"))));
    EXPECT_TRUE(fs::is_empty(folder.File(ResultName("a.txt"))));
  }
}

enum class LinkKind { kHard, kSymbolic };

// Windows removes no name of a file that is open without delete sharing, as
// the source is while it is read: a second name of the source is refused.
#ifdef _WIN32
constexpr bool kOpenFilesKeepTheirNames = true;
#else
constexpr bool kOpenFilesKeepTheirNames = false;
#endif

struct PlantedLink {
  const char* name;
  LinkKind kind;
  // What the link leads to: the source itself, another file, or nothing.
  enum Target { kSource, kOtherFile, kNothing } target;
};

// A folder's other users may plant a link under the result's name before the
// run, leading to the source or to any file of the user's. The result then
// replaces the link; neither the link's target nor any of its other names
// are opened, and a dangling link does not create its target.
class ResultNameTakenByALinkTest : public testing::TestWithParam<PlantedLink> {};

TEST_P(ResultNameTakenByALinkTest, IsReplacedAndItsTargetLeftAlone) {
  const PlantedLink& c = GetParam();
  TempFolder folder;
  const std::string source = folder.File("a.txt");
  const std::string result = folder.File(ResultName("a.txt"));
  const std::string other = folder.File("precious.txt");
  const std::string other_bytes = "the user's own file\r\n";
  WriteFileBytes(source, kSourceBytes);
  if (c.target == PlantedLink::kOtherFile) WriteFileBytes(other, other_bytes);
  const std::string target = c.target == PlantedLink::kSource ? source : other;
  std::error_code error;
  if (c.kind == LinkKind::kHard) {
    fs::create_hard_link(target, result, error);
  } else {
    fs::create_symlink(target, result, error);
  }
  // Some Windows emulations report success without making the link.
  if (error || !fs::exists(fs::symlink_status(result))) {
    GTEST_SKIP() << "this system cannot link " << result << " to " << target << ": "
                 << error.message();
  }

  std::optional<Failure> failure = ConvertAndCatch(source);

  if (kOpenFilesKeepTheirNames && c.kind == LinkKind::kHard && c.target == PlantedLink::kSource) {
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 5u);
    EXPECT_EQ(ReadFileBytes(result), kSourceBytes);
    EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    return;
  }
  EXPECT_FALSE(failure.has_value()) << failure->message;
  EXPECT_FALSE(fs::is_symlink(result));
  EXPECT_EQ(ReadFileBytes(result), "first line\r\nsecond line\r\nthird\r\n");
  EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
  if (c.target == PlantedLink::kOtherFile) {
    EXPECT_EQ(ReadFileBytes(other), other_bytes);
  }
  if (c.target == PlantedLink::kNothing) {
    EXPECT_FALSE(FileExists(other));
  }
  std::vector<std::string> entries = {ResultName("a.txt"), "a.txt"};
  if (c.target == PlantedLink::kOtherFile) entries.push_back("precious.txt");
  EXPECT_EQ(FolderEntries(folder.Path()), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ResultNameTakenByALinkTest,
    testing::Values(
        PlantedLink{"HardLinkToTheSource", LinkKind::kHard, PlantedLink::kSource},
        PlantedLink{"HardLinkToAnotherFile", LinkKind::kHard, PlantedLink::kOtherFile},
        PlantedLink{"SymbolicLinkToTheSource", LinkKind::kSymbolic, PlantedLink::kSource},
        PlantedLink{"SymbolicLinkToAnotherFile", LinkKind::kSymbolic, PlantedLink::kOtherFile},
        PlantedLink{"DanglingSymbolicLink", LinkKind::kSymbolic, PlantedLink::kNothing}),
    [](const testing::TestParamInfo<PlantedLink>& param) { return std::string(param.param.name); });

// A file name that makes `folder`'s path exactly `length` bytes long.
std::string PathOfLength(const TempFolder& folder, std::size_t length) {
  const std::string stem = folder.File("");
  if (stem.size() + 1 >= length) return {};
  return stem + std::string(length - stem.size(), 'n');
}

// The longest path is 259 bytes, for the source and for the result alike;
// a longer one is refused before anything is opened or created.
TEST(ConversionFailureTest, PathOver259BytesIsRefusedBeforeAnyFileIsTouched) {
  const std::size_t prefix_length = ResultPrefix(kDirection).size();
  struct Case {
    const char* what;
    std::size_t source_length;
    bool source_exists;
    bool succeeds;
  };
  const Case cases[] = {
      {"source of 260 bytes, not there", 260, false, false},
      {"source of 259 bytes, result longer", 259, true, false},
      {"result of 260 bytes", 260 - prefix_length, true, false},
      {"result of exactly 259 bytes", 259 - prefix_length, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string source = PathOfLength(folder, c.source_length);
    ASSERT_FALSE(source.empty()) << "temporary folder path too long: " << folder.File("");
    ASSERT_EQ(source.size(), c.source_length);
    if (c.source_exists) WriteFileBytes(source, kSourceBytes);
    const std::vector<std::string> before = FolderEntries(folder.Path());

    std::optional<Failure> failure = ConvertAndCatch(source);

    if (c.succeeds) {
      EXPECT_FALSE(failure.has_value()) << failure->message;
      const std::string result = folder.File(ResultName(fs::path(source).filename().string()));
      ASSERT_EQ(result.size(), 259u);
      EXPECT_EQ(ReadFileBytes(result), "first line\r\nsecond line\r\nthird\r\n");
      continue;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 206u);
    EXPECT_EQ(failure->message, "I/O error 206");
    EXPECT_EQ(FolderEntries(folder.Path()), before);
    if (c.source_exists) {
      EXPECT_EQ(ReadFileBytes(source), kSourceBytes);
    }
  }
}

}  // namespace
