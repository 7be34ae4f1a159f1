// In place on Windows: the file keeps its attributes, and a read-only file is
// refused, whatever stands under a result's name. (Wine keeps the attributes
// of a file on a Linux disk in an extended attribute of its own, read-only as
// a mode without write permission, which root writes all the same; it has no
// alternate streams, nor symbolic links, so those cannot be shown here.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/windows_api.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace {

int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) ++count;
  }
  return count;
}

TEST(InPlaceWin32, KeepsTheFilesAttributes) {
  TempFolder folder;
  const std::string file = folder.File("notes.txt");
  WriteFileBytes(file, "caf\x82\n");
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  const DWORD before = GetFileAttributesA(file.c_str());
  if ((before & FILE_ATTRIBUTE_HIDDEN) == 0) GTEST_SKIP() << "this file system keeps no attributes";

  Outcome outcome = RunCommand({"--in-place", file});

  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(ReadFileBytes(file), "caf\xE9\r\n");
  EXPECT_EQ(GetFileAttributesA(file.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            before & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
}

// An argument of a case: {source}, {folder} and {out} stand for the source,
// the test's folder and the output folder in it.
std::string Argument(const std::string& argument, const TempFolder& folder) {
  if (argument == "{source}") return folder.File("notes.txt");
  if (argument == "{folder}") return folder.Path().string();
  if (argument == "{out}") return folder.File("out");
  return argument;
}

// Windows refuses to replace a read-only file, and Wine does not: the program
// refuses it itself, before anything is made, and the file keeps its text and
// its attribute. Under any result's name: in place, named or met in a folder,
// beside its source or in an output folder.
TEST(InPlaceWin32, AReadOnlyFileIsRefusedWhereverItStands) {
  const struct {
    const char* read_only;  // the file made read-only, in the folder
    std::vector<std::string> arguments;
  } kCases[] = {
      {"notes.txt", {"--in-place", "{source}"}},
      {"notes.txt", {"-r", "--in-place", "{folder}"}},
      {"ANSI_notes.txt", {"{source}"}},
      {"out\\notes.txt", {"--output-dir", "{out}", "{source}"}},
  };
  for (const auto& c : kCases) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "out");
    const std::string source = folder.File("notes.txt");
    const std::string read_only = folder.File(c.read_only);
    WriteFileBytes(source, "caf\x82\n");
    if (read_only != source) WriteFileBytes(read_only, "kept\n");
    const std::string before = ReadFileBytes(read_only);
    ASSERT_TRUE(SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) arguments.push_back(Argument(argument, folder));

    const Outcome outcome = RunCommand(arguments);

    SCOPED_TRACE(c.arguments.front() + " with " + c.read_only + " read-only");
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.err.find(": File access denied."), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadFileBytes(read_only), before);
    EXPECT_NE(GetFileAttributesA(read_only.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(FilesIn(folder.Path()), read_only == source ? 1 : 2) << "a temporary file is left";
    SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
