// The window's handlers as the user drives them, headless.
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

TEST_F(WindowTest, StartsAsDesigned) {
  EXPECT_EQ(form_->Caption(), "Trelvane 1.00");
  EXPECT_EQ(form_->Button1->Caption(), "Select files...");
  EXPECT_FALSE(form_->bConv->Enabled());
  EXPECT_EQ(form_->rgConvD->ItemIndex(), 0);
  EXPECT_EQ(form_->rgConvD->Items(), (std::vector<std::string>{"OEM -> ANSI", "ANSI -> OEM"}));
  EXPECT_EQ(form_->pbPr->Min(), 0);
  EXPECT_EQ(form_->pbPr->Max(), 100);
  EXPECT_EQ(form_->pbPr->Position(), 0);
  EXPECT_EQ(form_->pbPr->Step(), 1);
  EXPECT_EQ(form_->opdSel->Filter(), "Text files (*.txt)|*.txt|All files (*.*)|*.*");
  EXPECT_EQ(form_->opdSel->Options(),
            (TOpenOptions{TOpenOption::ofAllowMultiSelect, TOpenOption::ofEnableSizing}));
  // The vectors are compared element by element, so the order of the controls counts as well as
  // their presence.
  EXPECT_EQ(form_->Controls(), (std::vector<TControl*>{form_->Button1, form_->bConv, form_->rgConvD,
                                                       form_->pbPr, form_->stInf}));
  EXPECT_EQ(Application->MainForm(), form_);
}

class WindowWithFiles : public WindowTest {
 protected:
  std::vector<std::string> MakeSources(int count) { return folder_.MakeLetteredSources(count); }

  TempFolder folder_;
};

TEST_F(WindowWithFiles, TypicalRoadOfThreeFiles) {
  WillSelect(MakeSources(3));
  Click(form_->Button1);
  EXPECT_EQ(form_->stInf->Caption(), "3 file(s) selected");
  EXPECT_TRUE(form_->bConv->Enabled());

  // Attached only after the selection, so the list starts with the run's own captions and not with
  // "3 file(s) selected". Both peers are locals and detach themselves before the fixture destroys
  // the form.
  RecordingPeer status(*form_->stInf);
  RecordingPeer progress(*form_->pbPr);
  Click(form_->bConv);

  EXPECT_EQ(status.shown,
            (std::vector<std::string>{"Converting 1 file of 3", "Converting 2 file of 3",
                                      "Converting 3 file of 3", "Work complete"}));
  // The first notice still shows the designed range of 0 to 100; by the last one the range has
  // become the number of files, with the position at its end.
  EXPECT_EQ(progress.shown.front(), "0..100 at 0");
  EXPECT_EQ(progress.shown.back(), "0..3 at 3");
  EXPECT_EQ(ReadFileBytes(folder_.File("ANSI_b.txt")), "line b\r\n");
  EXPECT_TRUE(backend_.error_boxes.empty());
}

TEST_F(WindowWithFiles, AnsiToOemWritesOemResults) {
  WillSelect(MakeSources(1));
  Click(form_->Button1);
  // Index 1 is "ANSI -> OEM" in the group's items, and the result's name then starts with OEM_
  // instead of ANSI_.
  form_->rgConvD->SetItemIndex(1);
  Click(form_->bConv);
  EXPECT_EQ(ReadFileBytes(folder_.File("OEM_a.txt")), "line a\r\n");
  EXPECT_FALSE(FileExists(folder_.File("ANSI_a.txt")));
}

TEST_F(WindowTest, CancellingTheFirstSelectionLeavesConvertDisabled) {
  const std::string credit = form_->stInf->Caption();
  WillCancel();
  Click(form_->Button1);
  EXPECT_FALSE(form_->bConv->Enabled());
  EXPECT_EQ(form_->stInf->Caption(), credit);
}

// Cancelling empties the dialog's file list but leaves the button enabled and the caption as they
// were after the first selection. The run then goes over no files: its range is 0 to 0 and it
// still ends with "Work complete".
TEST_F(WindowWithFiles, ConvertAfterACancelledSelectionConvertsNothing) {
  WillSelect(MakeSources(2));
  Click(form_->Button1);
  WillCancel();
  Click(form_->Button1);
  EXPECT_TRUE(form_->opdSel->Files().empty());
  EXPECT_TRUE(form_->bConv->Enabled());
  EXPECT_EQ(form_->stInf->Caption(), "2 file(s) selected");

  Click(form_->bConv);
  EXPECT_EQ(form_->pbPr->Min(), 0);
  EXPECT_EQ(form_->pbPr->Max(), 0);
  EXPECT_EQ(form_->pbPr->Position(), 0);
  EXPECT_EQ(form_->stInf->Caption(), "Work complete");
  EXPECT_FALSE(FileExists(folder_.File("ANSI_a.txt")));
}

TEST_F(WindowWithFiles, FailureAtTheThirdOfFiveShowsTheErrorBox) {
  std::vector<std::string> sources = MakeSources(5);
  // Index 2 is the third file. It is gone before the selection is made, yet the scripted dialog
  // still hands its name on, so the failure comes during the run.
  std::filesystem::remove(sources[2]);
  WillSelect(sources);
  Click(form_->Button1);
  Click(form_->bConv);

  ASSERT_EQ(backend_.error_boxes.size(), 1u);
  EXPECT_EQ(backend_.error_boxes[0].text, "File not found.");
  EXPECT_EQ(backend_.error_boxes[0].caption, "Trelvane");
  EXPECT_EQ(form_->pbPr->Max(), 5);
  // The caption names the file being worked on while the position counts the finished ones, so a
  // failure at the third file leaves 3 in the caption and 2 on the bar.
  EXPECT_EQ(form_->pbPr->Position(), 2);
  EXPECT_EQ(form_->stInf->Caption(), "Converting 3 file of 5");
  EXPECT_TRUE(FileExists(folder_.File("ANSI_b.txt")));
  // The run stops at the failure: b.txt, before it, has its result, and d.txt, after it, is never
  // converted.
  EXPECT_FALSE(FileExists(folder_.File("ANSI_d.txt")));
  // An error in a handler is shown and the program goes on, so the exit code stays 0, unlike a
  // form that fails to load.
  EXPECT_EQ(Application->ExitCode(), 0);

  // The window goes on: the same run can be started again once the file is back.
  WriteFileBytes(sources[2], "back\n");
  // No new selection is needed, because the dialog still holds all five names. The run starts from
  // the first file again and so ends at position 5.
  Click(form_->bConv);
  EXPECT_EQ(form_->stInf->Caption(), "Work complete");
  EXPECT_EQ(form_->pbPr->Position(), 5);
}

// Each opening starts from the first file of the last confirmed selection
// and its filter; a cancelled opening changes neither.
TEST_F(WindowTest, DialogRemembersTheLastConfirmedSelection) {
  WillSelect({"first.txt", "second.txt"}, 2);
  Click(form_->Button1);
  WillCancel();
  Click(form_->Button1);
  // A second cancel shows that the first one did not wipe what was remembered: the third opening
  // must still offer first.txt and filter 2.
  WillCancel();
  Click(form_->Button1);

  ASSERT_EQ(backend_.dialog_openings.size(), 3u);
  EXPECT_EQ(backend_.dialog_openings[0].file_name, "");
  EXPECT_EQ(backend_.dialog_openings[0].filter_index, 1);
  EXPECT_EQ(backend_.dialog_openings[1].file_name, "first.txt");
  EXPECT_EQ(backend_.dialog_openings[1].filter_index, 2);
  EXPECT_EQ(backend_.dialog_openings[2].file_name, "first.txt");
  EXPECT_EQ(backend_.dialog_openings[2].filter_index, 2);
}

// Of these endings only the letter z gains a full stop; a message ending in a full stop or a comma
// stays as it is, and an empty one stays empty.
TEST_F(WindowTest, ErrorBoxAppendsAFullStopByTheLastCharacter) {
  const struct {
    const char* message;
    const char* text;
  } kCases[] = {{"", ""}, {"Ends.", "Ends."}, {"Ends,", "Ends,"}, {"Ends z", "Ends z."}};
  for (const auto& c : kCases) {
    // Dispatch catches what the handler throws and shows it in an error box. Even the empty
    // message must open one, or back() below would read an empty list in the first pass.
    Application->Dispatch([&c] { throw std::runtime_error(c.message); });
    EXPECT_EQ(backend_.error_boxes.back().text, c.text);
  }
}

}  // namespace
