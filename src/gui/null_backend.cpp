#include "gui/null_backend.h"

std::optional<OpenDialogAnswer> NullBackend::ExecuteOpenDialog(const TOpenDialog& dialog) {
  dialog_openings.push_back({dialog.FileName(), dialog.InitialDir(), dialog.FilterIndex()});
  if (dialog_answers.empty()) return std::nullopt;
  std::optional<OpenDialogAnswer> answer;
  answer.swap(dialog_answers.front());
  dialog_answers.pop_front();
  return answer;
}
