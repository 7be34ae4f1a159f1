#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "gui/backend.h"

// A backend without windows: the whole program runs headless, as in tests.
// Open dialogs take their answers from a script; error boxes are recorded.
class NullBackend : public Backend {
 public:
  // What the next open dialogs answer, in order; nullopt cancels. With the
  // script used up, a dialog is cancelled.
  std::deque<std::optional<OpenDialogAnswer>> dialog_answers;

  // What each opened dialog was given, for tests of its set-up.
  struct DialogOpening {
    std::string file_name;
    std::string initial_dir;
    int filter_index;
  };
  std::vector<DialogOpening> dialog_openings;

  struct ErrorBox {
    std::string text;
    std::string caption;
  };
  std::vector<ErrorBox> error_boxes;

  std::string title;
  std::string program_path = "C:\\Program Files\\Trelvane\\trelvane.exe";

  void SetApplicationTitle(const std::string& new_title) override { title = new_title; }
  void ShowForm(TForm&) override {}
  void RunMessageLoop(TForm&) override {}
  void CloseForm(TForm&) override {}
  std::optional<OpenDialogAnswer> ExecuteOpenDialog(const TOpenDialog& dialog) override;
  void ShowErrorBox(const std::string& text, const std::string& caption) override {
    error_boxes.push_back({text, caption});
  }
  std::string ProgramPath() override { return program_path; }

  // Drops `files` on the form's window as a desktop would: a form without a
  // handler for drops does not take them.
  void Drop(TForm& form, const std::vector<std::string>& files);
};
