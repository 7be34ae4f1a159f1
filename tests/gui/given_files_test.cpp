// Files given to the window: named on the command line, as file managers
// start the program, or dropped on its window. Either is a confirmed
// selection; without them the window is as it always starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/null_backend.h"
#include "support/temp_folder.h"
#include "unit1/unit1.h"

namespace {

constexpr char kCreditLine[] = "Trelvane 2026 [www.trelvane.example]";

// The program started from a folder holding a.txt, b.txt, c.txt and a
// folder sub, as `trelvane NAME...`. The current folder is put back after.
class GivenFiles : public testing::Test {
 protected:
  GivenFiles() : previous_folder_(std::filesystem::current_path()) {
    folder_.MakeLetteredSources(3);
    std::filesystem::create_directory(folder_.Path() / "sub");
    std::filesystem::current_path(folder_.Path());
  }
  ~GivenFiles() override {
    std::filesystem::current_path(previous_folder_);
    Form1 = nullptr;
    Application = nullptr;
  }

  // A fresh program for each start, so a table of starts can share one test.
  TForm1* Start(const std::vector<std::string>& params) {
    backend_ = std::make_unique<NullBackend>();
    application_ = std::make_unique<TApplication>(*backend_);
    Application = application_.get();
    Application->SetTitle("Trelvane");
    Application->SetParams(params);
    TForm1* form = nullptr;
    Application->CreateForm(form);
    Form1 = form;
    return form;
  }

  void Click(TButton* button) {
    Application->Dispatch([button] { button->Click(); });
  }

  std::vector<std::string> InFolder(const std::vector<std::string>& names) const {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder_.File(name));
    return paths;
  }

  // The selection shows as the dialog's would, and the next opening of the
  // dialog starts at its first file.
  void ExpectSelected(TForm1* form, const std::vector<std::string>& names) {
    EXPECT_EQ(form->opdSel->Files(), InFolder(names));
    EXPECT_EQ(form->stInf->Caption(), std::to_string(names.size()) + " file(s) selected");
    EXPECT_TRUE(form->bConv->Enabled());
    Click(form->Button1);
    ASSERT_FALSE(backend_->dialog_openings.empty());
    EXPECT_EQ(backend_->dialog_openings.back().file_name, folder_.File(names.front()));
  }

  void ExpectAsAtStart(TForm1* form) {
    EXPECT_TRUE(form->opdSel->Files().empty());
    EXPECT_EQ(form->stInf->Caption(), kCreditLine);
    EXPECT_FALSE(form->bConv->Enabled());
    Click(form->Button1);
    ASSERT_FALSE(backend_->dialog_openings.empty());
    EXPECT_EQ(backend_->dialog_openings.back().file_name, "");
  }

  TempFolder folder_;
  std::filesystem::path previous_folder_;
  std::unique_ptr<NullBackend> backend_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(GivenFiles, CommandLineFilesAreTheFirstSelection) {
  const struct {
    std::vector<std::string> params;
    std::vector<std::string> selected;  // names in the folder, in order
  } kCases[] = {
      {{"a.txt", "b.txt"}, {"a.txt", "b.txt"}},
      // Relative names are taken from the current folder, as a shell gives them.
      {{"./c.txt", "sub/../a.txt"}, {"c.txt", "a.txt"}},
      {{"sub", "b.txt"}, {"b.txt"}},  // a folder is no file to convert
      {{"b.txt", "b.txt"}, {"b.txt", "b.txt"}},
      // Taken as the dialog takes a typed name; the run reports it.
      {{"missing.txt"}, {"missing.txt"}},
      // Each the file of that very name, though Windows would read the first
      // as its AUX device and drop the second's final dot.
      {{"aux.txt", "dot."}, {"aux.txt", "dot."}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.params.front());
    ExpectSelected(Start(c.params), c.selected);
  }
  ExpectSelected(Start({folder_.File("c.txt")}), {"c.txt"});
}

TEST_F(GivenFiles, WithoutFilesTheWindowStartsAsAlways) {
  ExpectAsAtStart(Start({}));
  ExpectAsAtStart(Start({"sub", "."}));
}

TEST_F(GivenFiles, CommandLineFilesConvert) {
  TForm1* form = Start({"a.txt", "c.txt"});
  Click(form->bConv);
  EXPECT_EQ(form->stInf->Caption(), "Work complete");
  EXPECT_EQ(ReadFileBytes(folder_.File("ANSI_a.txt")), "line a\r\n");
  EXPECT_EQ(ReadFileBytes(folder_.File("ANSI_c.txt")), "line c\r\n");
  EXPECT_FALSE(FileExists(folder_.File("ANSI_b.txt")));
  EXPECT_TRUE(backend_->error_boxes.empty());
}

// A drop replaces the selection at any time and keeps the filter the user
// chose in the dialog.
TEST_F(GivenFiles, DroppedFilesReplaceTheSelection) {
  TForm1* form = Start({});
  backend_->dialog_answers.push_back(OpenDialogAnswer{InFolder({"a.txt"}), 2, false});
  Click(form->Button1);
  backend_->Drop(*form, InFolder({"c.txt", "sub", "b.txt"}));
  ExpectSelected(form, {"c.txt", "b.txt"});
  EXPECT_EQ(backend_->dialog_openings.back().filter_index, 2);

  backend_->Drop(*form, {"a.txt"});
  form->rgConvD->SetItemIndex(1);
  Click(form->bConv);
  EXPECT_EQ(ReadFileBytes(folder_.File("OEM_a.txt")), "line a\r\n");
  EXPECT_EQ(form->pbPr->Max(), 1);
}

TEST_F(GivenFiles, DroppedFolderAloneChangesNothing) {
  TForm1* form = Start({});
  backend_->Drop(*form, {folder_.File("sub")});
  ExpectAsAtStart(form);

  form = Start({"b.txt"});
  backend_->Drop(*form, {folder_.File("sub")});
  ExpectSelected(form, {"b.txt"});
}

}  // namespace
