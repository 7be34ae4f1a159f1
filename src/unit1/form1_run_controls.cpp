/*
 * Passes each request of a conversion run straight to the form's controls. Nothing is copied, so
 * the answers are what the window holds at that moment, and the form must outlive this object.
 */
#include "unit1/form1_run_controls.h"

#include "unit1/unit1.h"

int Form1RunControls::FileCount() { return static_cast<int>(form_.opdSel->Files().size()); }

// A negative index turns huge in the cast and fails the range check of at().
std::string Form1RunControls::FileAt(int index) {
  return form_.opdSel->Files().at(static_cast<std::size_t>(index));
}

int Form1RunControls::DirectionIndex() { return form_.rgConvD->ItemIndex(); }
void Form1RunControls::SetProgressMin(int min) { form_.pbPr->SetMin(min); }
void Form1RunControls::SetProgressMax(int max) { form_.pbPr->SetMax(max); }
int Form1RunControls::ProgressMin() { return form_.pbPr->Min(); }
void Form1RunControls::SetProgressPosition(int position) { form_.pbPr->SetPosition(position); }
void Form1RunControls::StepProgress() { form_.pbPr->StepIt(); }
void Form1RunControls::SetStatus(const std::string& text) { form_.stInf->SetCaption(text); }
