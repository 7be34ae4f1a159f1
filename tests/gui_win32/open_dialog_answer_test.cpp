#include "gui/win32/open_dialog_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Files = std::vector<std::string>;

// The buffer as the dialog leaves it: parts ended by '\0', then an empty part,
// then whatever the rest of the buffer held before.
TEST(OpenDialogAnswer, OneFileIsItsFullPathTakenWhole) {
  EXPECT_EQ(FilesFromDialogBuffer(u"C:\\Texts\\My notes.txt\0\0stale\0"sv),
            (Files{"C:\\Texts\\My notes.txt"}));
  EXPECT_EQ(FilesFromDialogBuffer(u"\\\\srv\\share\\a.txt\0\0"sv), (Files{"\\\\srv\\share\\a.txt"}));
}

TEST(OpenDialogAnswer, SeveralNamesJoinTheFolderInTheDialogsOrderWithDuplicatesKept) {
  EXPECT_EQ(FilesFromDialogBuffer(u"C:\\Texts\0b.txt\0a.txt\0b.txt\0\0old.txt\0\0"sv),
            (Files{"C:\\Texts\\b.txt", "C:\\Texts\\a.txt", "C:\\Texts\\b.txt"}));
}

TEST(OpenDialogAnswer, AFolderEndingWithABackslashGetsNoSecondOne) {
  EXPECT_EQ(FilesFromDialogBuffer(u"C:\\\0x.txt\0y.txt\0\0"sv), (Files{"C:\\x.txt", "C:\\y.txt"}));
}

TEST(OpenDialogAnswer, AbsoluteNamesAmongThemStayAsTheyAre) {
  EXPECT_EQ(
      FilesFromDialogBuffer(u"C:\\Texts\0\\\\srv\\x.txt\0D:\\y.txt\0\\z.txt\0D:w.txt\0"
                            u"a:\\\0\0"sv),
      (Files{"\\\\srv\\x.txt", "D:\\y.txt", "\\z.txt", "C:\\Texts\\D:w.txt", "C:\\Texts\\a:\\"}));
}

// Names in any script come as the dialog gives them, in UTF-8.
TEST(OpenDialogAnswer, NamesInAnyScriptBecomeUtf8) {
  EXPECT_EQ(FilesFromDialogBuffer(u"C:\\Texte\0\u0394\u03BF\u03BA.txt\0\u6587\u4EF6.txt\0\0"sv),
            (Files{"C:\\Texte\\\xCE\x94\xCE\xBF\xCE\xBA.txt", "C:\\Texte\\\xE6\x96\x87\xE4\xBB\xB6.txt"}));
}

TEST(OpenDialogAnswer, AnEmptyBufferHoldsNoFiles) {
  EXPECT_EQ(FilesFromDialogBuffer(u"\0\0"sv), Files{});
  EXPECT_EQ(FilesFromDialogBuffer(u""sv), Files{});
}

}  // namespace
