/*
 * Plays the user's part in headless runs: drops reach the form through Application->Dispatch, and
 * open dialogs are logged, then answered from the script.
 */
#include "gui/null_backend.h"

#include "gui/application.h"
#include "gui/form.h"

void NullBackend::Drop(TForm& form, const std::vector<std::string>& files) {
  if (form.OnDropFiles) Application->Dispatch([&form, &files] { form.DropFiles(files); });
}

std::optional<OpenDialogAnswer> NullBackend::ExecuteOpenDialog(const TOpenDialog& dialog) {
  dialog_openings.push_back({dialog.FileName(), dialog.InitialDir(), dialog.FilterIndex()});
  if (dialog_answers.empty()) return std::nullopt;
  std::optional<OpenDialogAnswer> answer;
  // Swapping takes the paths without copying them; the emptied entry is then popped.
  answer.swap(dialog_answers.front());
  dialog_answers.pop_front();
  return answer;
}
