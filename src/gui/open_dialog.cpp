/*
 * Runs the open dialog through the application's backend and remembers what was chosen. Execute
 * and Select both end in TakeAnswer, which keeps the files, the filter and the read-only choice in
 * the same fields the next opening reads. The design fills those fields first, through
 * SetDesignProperty.
 */
#include "gui/open_dialog.h"

#include <map>

#include "gui/application.h"
#include "platform/path.h"

namespace {

TOpenOptions OptionsFromDesign(const DesignProperty& property) {
  static const std::map<std::string, TOpenOption, std::less<>> kOptions = {
      {"ofReadOnly", TOpenOption::ofReadOnly},
      {"ofOverwritePrompt", TOpenOption::ofOverwritePrompt},
      {"ofHideReadOnly", TOpenOption::ofHideReadOnly},
      {"ofNoChangeDir", TOpenOption::ofNoChangeDir},
      {"ofAllowMultiSelect", TOpenOption::ofAllowMultiSelect},
      {"ofPathMustExist", TOpenOption::ofPathMustExist},
      {"ofFileMustExist", TOpenOption::ofFileMustExist},
      {"ofEnableSizing", TOpenOption::ofEnableSizing},
  };
  // Starts empty, so a design's Options replace the default set instead of adding to it.
  TOpenOptions options;
  for (const std::string& member : DesignSet(property)) {
    auto option = kOptions.find(member);
    if (option == kOptions.end()) throw EDesignError("property Options: unknown option " + member);
    options.insert(option->second);
  }
  return options;
}

}  // namespace

bool TOpenDialog::Execute() {
  files_.clear();
  std::optional<OpenDialogAnswer> answer = Application->GetBackend().ExecuteOpenDialog(*this);
  // A cancel loses only the file list: the file name, filter and options keep their earlier
  // values.
  if (!answer) return false;
  TakeAnswer(*answer);
  return true;
}

// The filter and the read-only choice stay as the last opening left them.
void TOpenDialog::Select(std::vector<std::string> files) {
  TakeAnswer({std::move(files), filter_index_, HasOption(TOpenOption::ofReadOnly)});
}

// The next opening starts where this one ended: at the first file chosen,
// with the same filter and read-only choice.
void TOpenDialog::TakeAnswer(const OpenDialogAnswer& answer) {
  files_ = answer.files;
  // An empty selection keeps the previous file name. With a.txt and b.txt chosen, the name becomes
  // a.txt.
  if (!files_.empty()) file_name_ = files_.front();
  filter_index_ = answer.filter_index;
  if (answer.read_only) {
    options_.insert(TOpenOption::ofReadOnly);
  } else {
    options_.erase(TOpenOption::ofReadOnly);
  }
}

void TOpenDialog::SetInitialDir(std::string_view folder) {
  initial_dir_ = platform::FolderWithoutFinalDelimiter(folder);
}

bool TOpenDialog::SetDesignProperty(const DesignProperty& property) {
  if (property.name == "Filter") {
    filter_ = property.value;
  } else if (property.name == "FilterIndex") {
    filter_index_ = DesignInteger(property);
  } else if (property.name == "Options") {
    options_ = OptionsFromDesign(property);
  } else if (property.name == "InitialDir") {
    SetInitialDir(property.value);
  } else if (property.name == "Title") {
    title_ = property.value;
  } else {
    // Unlike the form and the progress bar, this refuses unknown names itself, which
    // ApplyProperties turns into an EDesignError.
    return false;
  }
  return true;
}
