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

// The dialog starts in the program's own folder.
void TForm1::FormCreate(TObject*) {
  const std::string program = Application->ExeName();
  opdSel->SetInitialDir(std::string_view(program).substr(0, platform::FileNameStart(program)));
}

// A cancelled dialog leaves the list empty and the rest as it was.
void TForm1::Button1Click(TObject*) {
  if (!opdSel->Execute()) return;
  bConv->SetEnabled(true);
  stInf->SetCaption(std::to_string(opdSel->Files().size()) + " file(s) selected");
}

void TForm1::bConvClick(TObject*) {
  Form1RunControls controls(*this);
  RunBatchConversion(controls);
}
