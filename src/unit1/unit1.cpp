#include "unit1/unit1.h"

#include <string>

#include "conversion/batch_run.h"
#include "platform/path.h"
#include "unit1/form1_run_controls.h"

TForm1* Form1 = nullptr;

void TForm1::Publish(PublishedNames& names) {
  names.Field("Button1", Button1);
  names.Field("opdSel", opdSel);
  names.Field("bConv", bConv);
  names.Field("rgConvD", rgConvD);
  names.Field("pbPr", pbPr);
  names.Field("stInf", stInf);
  names.Method("Button1Click", [this](TObject* Sender) { Button1Click(Sender); });
  names.Method("FormCreate", [this](TObject* Sender) { FormCreate(Sender); });
  names.Method("bConvClick", [this](TObject* Sender) { bConvClick(Sender); });
}

// The dialog starts in the program's own folder, or where that is the
// system's, in the current one. Files the program was started with, as file
// managers and "Open with" start it, are the first selection; files dropped
// on the window later are selections too.
void TForm1::FormCreate(TObject*) {
  const std::string program = Application->ExeName();
  const std::string_view folder =
      std::string_view(program).substr(0, platform::FileNameStart(program));
  opdSel->SetInitialDir(platform::DocumentStartFolder(folder));
  OnDropFiles = [this](TObject* Sender, const std::vector<std::string>& Files) {
    FormDropFiles(Sender, Files);
  };
  SelectGivenFiles(Application->Params());
}

// A cancelled dialog leaves the list empty and the rest as it was.
void TForm1::Button1Click(TObject*) {
  if (!opdSel->Execute()) return;
  ShowSelection();
}

void TForm1::FormDropFiles(TObject*, const std::vector<std::string>& Files) {
  SelectGivenFiles(Files);
}

// Names given to the window count as confirmed in the dialog. A folder is no
// file to convert and is left out; with nothing left the window stays as it was.
void TForm1::SelectGivenFiles(const std::vector<std::string>& names) {
  std::vector<std::string> files;
  for (const std::string& name : names) {
    std::string path = platform::FullPath(name);
    if (!platform::IsFolder(path)) files.push_back(std::move(path));
  }
  if (files.empty()) return;
  opdSel->Select(std::move(files));
  ShowSelection();
}

void TForm1::ShowSelection() {
  bConv->SetEnabled(true);
  stInf->SetCaption(std::to_string(opdSel->Files().size()) + " file(s) selected");
}

void TForm1::bConvClick(TObject*) {
  Form1RunControls controls(*this);
  RunBatchConversion(controls);
}
