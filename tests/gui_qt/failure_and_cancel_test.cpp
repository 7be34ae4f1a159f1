// A run that fails at a file, and dialogs the user cancels.
#include "dialog_answers.h"
#include "qt_window_fixture.h"

namespace {

// The dialog accepts a name that has no file behind it, so the selection counts 1 file, and the
// failure shows only when the run tries to open it.
TEST_F(QtWindowTest, TypedNameOfAMissingFileIsTakenAndTheRunStopsAtIt) {
  WillTypeFileNames("missing.txt");
  Click(SelectButton());
  EXPECT_EQ(StatusText()->text(), "1 file(s) selected");
  EXPECT_EQ(form_->opdSel->Files(), std::vector<std::string>{FileInFolder("missing.txt")});

  // The queued answer writes to this local through a pointer, which works because Click returns
  // only after the box has closed.
  MessageBoxShown box;
  WillPressOkOnMessageBox(&box);
  Click(ConvertButton());
  ASSERT_TRUE(box.shown);
  EXPECT_EQ(box.title, "Trelvane");
  EXPECT_EQ(box.text, "File not found.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.button_count, 1);
  EXPECT_TRUE(box.modal);
}

TEST_F(QtWindowTest, WindowGoesOnWorkingAfterTheErrorBox) {
  WillTypeFileNames("missing.txt");
  Click(SelectButton());
  MessageBoxShown box;
  WillPressOkOnMessageBox(&box);
  Click(ConvertButton());
  ASSERT_TRUE(box.shown);

  // This writes only a.txt, holding "line a" and a bare LF. The untouched direction, OEM -> ANSI,
  // gives the output its ANSI_ prefix, and the LF comes out as CR LF.
  MakeSources(1);
  WillTypeFileNames("a.txt");
  Click(SelectButton());
  Click(ConvertButton());
  EXPECT_EQ(StatusText()->text(), "Work complete");
  EXPECT_EQ(ReadFileBytes(FileInFolder("ANSI_a.txt")), "line a\r\n");
}

TEST_F(QtWindowTest, CancellingTheFirstSelectionLeavesConvertDisabled) {
  // The text shown before any selection is remembered, not spelled out, so the check at the end
  // holds whatever its wording.
  const QString credit = StatusText()->text();
  FileDialogOpening opening;
  WillCancelFileDialog(&opening);
  Click(SelectButton());
  ASSERT_TRUE(opening.opened);
  EXPECT_FALSE(ConvertButton()->isEnabled());
  EXPECT_EQ(StatusText()->text(), credit);
}

TEST_F(QtWindowTest, ConvertAfterACancelledLaterSelectionConvertsNothing) {
  MakeSources(1);
  WillTypeFileNames("a.txt");
  Click(SelectButton());
  WillCancelFileDialog();
  Click(SelectButton());
  // Cancelling leaves the button enabled but the selection empty, so the click below runs over
  // zero files and still reports completion.
  EXPECT_TRUE(ConvertButton()->isEnabled());

  Click(ConvertButton());
  EXPECT_EQ(StatusText()->text(), "Work complete");
  EXPECT_EQ(form_->pbPr->Min(), 0);
  EXPECT_EQ(form_->pbPr->Max(), 0);
  // An empty range shows an empty bar, not Qt's busy animation.
  EXPECT_EQ(ProgressBar()->value(), ProgressBar()->minimum());
  // The widget's range therefore differs here from the control's own 0 to 0.
  EXPECT_GT(ProgressBar()->maximum(), ProgressBar()->minimum());
  EXPECT_FALSE(FileExists(FileInFolder("ANSI_a.txt")));
}

}  // namespace
