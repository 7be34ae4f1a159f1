// The user's usual road through the real widgets: choose files in the open
// dialog, choose the direction, convert.
#include <QStringList>

#include "dialog_answers.h"
#include "qt_window_fixture.h"

namespace {

TEST_F(QtWindowTest, ConvertsThreeTypedFilesFromAnsiToOem) {
  MakeSources(3);
  FileDialogOpening opening;
  // The quotes are what separates several names in the dialog's name field, and the raw string
  // keeps them readable.
  WillTypeFileNames(R"("a.txt" "b.txt" "c.txt")", &opening);
  Click(SelectButton());
  EXPECT_EQ(opening.directory, FolderPath());
  EXPECT_EQ(StatusText()->text(), "3 file(s) selected");
  EXPECT_TRUE(ConvertButton()->isEnabled());

  // The direction is chosen after the files, and the run must use the choice as it stands when
  // Convert is clicked.
  Click(DirectionItem("ANSI -> OEM"));
  EXPECT_EQ(form_->rgConvD->ItemIndex(), 1);
  Click(ConvertButton());

  EXPECT_EQ(StatusText()->text(), "Work complete");
  EXPECT_EQ(ProgressBar()->minimum(), 0);
  EXPECT_EQ(ProgressBar()->maximum(), 3);
  EXPECT_EQ(ProgressBar()->value(), 3);
  for (const char* name : {"a", "b", "c"}) {
    // The sources hold ASCII letters, which both code pages share, so only the line end changes.
    // The OEM_ prefix below follows from the direction.
    const std::string line = std::string("line ") + name + "\r\n";
    EXPECT_EQ(ReadFileBytes(FileInFolder(std::string("OEM_") + name + ".txt")), line);
  }
}

TEST_F(QtWindowTest, OpenDialogShowsTheDesignsFiltersFirstChosen) {
  FileDialogOpening opening;
  WillCancelFileDialog(&opening);
  Click(SelectButton());
  ASSERT_TRUE(opening.opened);
  EXPECT_EQ(opening.name_filters, (QStringList{"Text files (*.txt)", "All files (*)"}));
  EXPECT_EQ(opening.selected_filter, "Text files (*.txt)");
  EXPECT_TRUE(opening.several_by_mouse);
  // Nothing was selected before, so no name is offered. After a selection the field holds its
  // first file, as the next test shows.
  EXPECT_EQ(opening.file_name_text, "");
}

TEST_F(QtWindowTest, SelectionKeepsTheDialogsOrderAndTheNextOpeningStartsAtItsFirstFile) {
  MakeSources(2);
  // The names are typed against the alphabet, so a sorted list would fail the check below.
  WillTypeFileNames(R"("b.txt" "a.txt")");
  Click(SelectButton());
  EXPECT_EQ(form_->opdSel->Files(),
            (std::vector<std::string>{FileInFolder("b.txt"), FileInFolder("a.txt")}));

  // The record is taken before Cancel is pressed, so it shows the dialog as it opened.
  FileDialogOpening next;
  WillCancelFileDialog(&next);
  Click(SelectButton());
  EXPECT_EQ(next.directory, FolderPath());
  EXPECT_EQ(next.file_name_text, "b.txt");
}

}  // namespace
