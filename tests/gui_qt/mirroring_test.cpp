// What the program sets on its controls shows on the widgets, and what the
// user does on the widgets reaches the controls.
#include <QTimer>
#include <filesystem>

#include "qt_window_fixture.h"

namespace {

// No event loop runs between a change and its check, so each change must reach its widget within
// the setter call.
TEST_F(QtWindowTest, ProgramChangesShowOnTheWidgets) {
  form_->bConv->SetEnabled(true);
  EXPECT_TRUE(ConvertButton()->isEnabled());
  form_->Button1->SetCaption("Choose...");
  EXPECT_EQ(SelectButton()->text(), "Choose...");
  form_->stInf->SetCaption("Converting 2 file of 5");
  EXPECT_EQ(StatusText()->text(), "Converting 2 file of 5");
  // The range is set first, so that 2 lies within it when it is set: QProgressBar ignores values
  // outside its range.
  form_->pbPr->SetMax(5);
  form_->pbPr->SetPosition(2);
  EXPECT_EQ(ProgressBar()->maximum(), 5);
  EXPECT_EQ(ProgressBar()->value(), 2);
  form_->SetCaption("Trelvane");
  EXPECT_EQ(Window()->windowTitle(), "Trelvane");
}

TEST_F(QtWindowTest, ProgramsChoiceOfItemIsChecked) {
  EXPECT_TRUE(DirectionItem("OEM -> ANSI")->isChecked());
  form_->rgConvD->SetItemIndex(1);
  EXPECT_TRUE(DirectionItem("ANSI -> OEM")->isChecked());
  EXPECT_FALSE(DirectionItem("OEM -> ANSI")->isChecked());
  // Index -1 means no item is chosen. Qt does not let the checked button of an exclusive group
  // simply be unchecked, so no click leads to this state.
  form_->rgConvD->SetItemIndex(-1);
  EXPECT_FALSE(DirectionItem("ANSI -> OEM")->isChecked());
  EXPECT_FALSE(DirectionItem("OEM -> ANSI")->isChecked());
}

TEST_F(QtWindowTest, ClickedItemIsTheControlsChoice) {
  Click(DirectionItem("ANSI -> OEM"));
  EXPECT_EQ(form_->rgConvD->ItemIndex(), 1);
  Click(DirectionItem("OEM -> ANSI"));
  EXPECT_EQ(form_->rgConvD->ItemIndex(), 0);
  EXPECT_FALSE(DirectionItem("ANSI -> OEM")->isChecked());
}

TEST_F(QtWindowTest, ClosingTheFormEndsTheEventLoop) {
  // The timer fires only once the loop is running, so Close comes from inside RunMessageLoop. If
  // closing did not end the loop, this test would hang instead of failing.
  QTimer::singleShot(0, Window(), [this] { form_->Close(); });
  backend_.RunMessageLoop(*form_);
  EXPECT_FALSE(Window()->isVisible());
}

TEST_F(QtWindowTest, ProgramPathIsTheRunningFile) {
  // On Linux this link leads to the running executable, and canonical resolves it to the real
  // path.
  EXPECT_EQ(std::filesystem::path(backend_.ProgramPath()),
            std::filesystem::canonical("/proc/self/exe"));
}

}  // namespace
