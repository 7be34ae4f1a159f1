#pragma once

#include <optional>
#include <string>

#include "gui/open_dialog.h"

class TForm;

// The platform under the class layer: it makes the real windows, mirrors the
// controls' state onto them and feeds their events back, each event through
// TApplication::Dispatch. Everything else lives in the class layer itself.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Makes the form's window and its controls' widgets (their peers) from
  // their state and shows it, the focus on the first control that takes it.
  virtual void ShowForm(TForm& form) = 0;
  // Handles events until the main form is closed.
  virtual void RunMessageLoop(TForm& main_form) = 0;
  virtual void CloseForm(TForm& form) = 0;
  // Runs the open dialog modally; nothing when cancelled or failed.
  virtual std::optional<OpenDialogAnswer> ExecuteOpenDialog(const TOpenDialog& dialog) = 0;
  // A modal box with a stop icon and one OK button.
  virtual void ShowErrorBox(const std::string& text, const std::string& caption) = 0;
  // The full path of the running program's file.
  virtual std::string ProgramPath() = 0;
};
