#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/backend.h"

class FormWindow;
class QApplication;
class QWidget;

// The class layer's windows as Qt widgets. The backend makes the program's
// QApplication and must outlive the forms it shows, as it does in main.
class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  void SetApplicationTitle(const std::string& title) override;
  void ShowForm(TForm& form) override;
  void RunMessageLoop(TForm& main_form) override;
  void CloseForm(TForm& form) override;
  std::optional<OpenDialogAnswer> ExecuteOpenDialog(const TOpenDialog& dialog) override;
  void ShowErrorBox(const std::string& text, const std::string& caption) override;
  std::string ProgramPath() override;

  // The form's window once it has been shown, else nullptr.
  QWidget* WindowOf(const TForm& form) const;

 private:
  QWidget* DialogParent() const;

  // QApplication keeps referring to its argument count and list.
  int argc_ = 1;
  char program_name_[9] = "trelvane";
  char* argv_[2] = {program_name_, nullptr};
  std::unique_ptr<QApplication> application_;
  std::vector<std::pair<const TForm*, std::unique_ptr<FormWindow>>> windows_;
};
