#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/backend.h"
#include "gui/win32/form_window.h"

// The class layer on Win32: each form a window of its own, each control a
// standard Windows control, the common dialogs and message boxes.
class Win32Backend : public Backend {
 public:
  Win32Backend();

  void SetApplicationTitle(const std::string& title) override;
  void ShowForm(TForm& form) override;
  void RunMessageLoop(TForm& main_form) override;
  void CloseForm(TForm& form) override;
  std::optional<OpenDialogAnswer> ExecuteOpenDialog(const TOpenDialog& dialog) override;
  void ShowErrorBox(const std::string& text, const std::string& caption) override;
  std::string ProgramPath() override;

 private:
  FormWindow* WindowOf(const TForm& form) const;

  std::string title_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};
