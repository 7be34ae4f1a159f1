/*
 * Declares the main window: its controls, its event handlers, and the private steps through which
 * files given at the start or dropped later become the dialog's selection.
 */
#pragma once

#include <string>
#include <vector>

#include "gui/gui.h"

// The program's one window: choose files, choose the direction, convert.
class TForm1 : public TForm {
 public:
  // Publish repeats these names as strings, so the two must change together.
  TButton* Button1 = nullptr;
  TOpenDialog* opdSel = nullptr;
  TButton* bConv = nullptr;
  TRadioGroup* rgConvD = nullptr;
  TProgressBar* pbPr = nullptr;
  TStaticText* stInf = nullptr;

  void Button1Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void bConvClick(TObject* Sender);
  void FormDropFiles(TObject* Sender, const std::vector<std::string>& Files);

  const DesignObject& Design() const override;

 protected:
  void Publish(PublishedNames& names) override;

 private:
  void SelectGivenFiles(const std::vector<std::string>& names);
  void ShowSelection();
};

extern TForm1* Form1;
