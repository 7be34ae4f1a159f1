// In place on Windows: the file keeps its attributes. (Wine keeps them for a
// file on a Linux disk in an extended attribute of its own; it has no
// alternate streams, nor symbolic links, so those cannot be shown here.)
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/windows_api.h"
#include "run_command.h"
#include "support/temp_folder.h"

namespace {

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

}  // namespace
