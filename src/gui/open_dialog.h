#pragma once

#include <set>
#include <string>
#include <vector>

#include "gui/component.h"

enum class TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofAllowMultiSelect,
  ofPathMustExist,
  ofFileMustExist,
  ofEnableSizing,
};
using TOpenOptions = std::set<TOpenOption>;

// What the user confirmed in an open dialog.
struct OpenDialogAnswer {
  std::vector<std::string> files;  // full paths, in the dialog's order
  int filter_index = 1;
  bool read_only = false;
};

// The platform's open-file dialog, not visible until executed.
class TOpenDialog : public TComponent {
 public:
  // Shows the dialog modally; true when the user confirmed a selection. The
  // list of files is emptied first, so a cancel leaves it empty.
  bool Execute();
  // Takes files chosen without the dialog, given to the program or dropped on
  // its window, as if the user had confirmed them in it.
  void Select(std::vector<std::string> files);

  const std::vector<std::string>& Files() const { return files_; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }
  const std::string& InitialDir() const { return initial_dir_; }
  // Keeps the folder without a final delimiter, but a root keeps its own.
  void SetInitialDir(std::string_view folder);
  // Pairs of a display text and a pattern, all separated by '|'.
  const std::string& Filter() const { return filter_; }
  // 1-based, as the platform counts the filter's pairs.
  int FilterIndex() const { return filter_index_; }
  const TOpenOptions& Options() const { return options_; }
  bool HasOption(TOpenOption option) const { return options_.count(option) != 0; }
  const std::string& Title() const { return title_; }

  bool SetDesignProperty(const DesignProperty& property) override;

 private:
  void TakeAnswer(const OpenDialogAnswer& answer);

  std::vector<std::string> files_;
  std::string file_name_;
  std::string initial_dir_;
  std::string filter_;
  int filter_index_ = 1;
  TOpenOptions options_ = {TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
  std::string title_;
};
