#include "gui/qt/open_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include "gui/qt/name_field_order.h"
#include "gui/qt/name_filters.h"
#include "gui/qt/qt_text.h"

namespace {

// Qt's dialog selects several files with the mouse only in its mode for
// existing files. Its views are reached by the names Qt gives them; should
// those change, several files can still be typed in quotes.
void AllowSelectingSeveral(QFileDialog& box) {
  if (auto* list = box.findChild<QListView*>("listView")) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
  if (auto* tree = box.findChild<QTreeView*>("treeView")) {
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
}

// Names of files that do not exist are taken unless the dialog says files
// must exist: the run reports a file it cannot find when it gets there.
void SetFileMode(QFileDialog& box, const TOpenDialog& dialog) {
  const bool several = dialog.HasOption(TOpenOption::ofAllowMultiSelect);
  if (dialog.HasOption(TOpenOption::ofFileMustExist)) {
    box.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return;
  }
  box.setFileMode(QFileDialog::AnyFile);
  if (several) AllowSelectingSeveral(box);
}

// The filter index counts from 1; one that names no filter chooses the first.
void SetFilters(QFileDialog& box, const TOpenDialog& dialog) {
  const QStringList filters = QtNameFilters(dialog.Filter());
  if (filters.isEmpty()) return;
  box.setNameFilters(filters);
  const qsizetype index = dialog.FilterIndex() - 1;
  box.selectNameFilter(filters[index >= 0 && index < filters.size() ? index : 0]);
}

// A file name with a folder opens that folder rather than the initial one,
// with the file's name ready to confirm.
void SetStart(QFileDialog& box, const TOpenDialog& dialog) {
  if (!dialog.InitialDir().empty()) box.setDirectory(PathToQString(dialog.InitialDir()));
  if (!dialog.FileName().empty()) box.selectFile(PathToQString(dialog.FileName()));
}

void SetUp(QFileDialog& box, const TOpenDialog& dialog) {
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setAcceptMode(QFileDialog::AcceptOpen);
  box.setWindowTitle(dialog.Title().empty() ? QString("Open") : ToQString(dialog.Title()));
  SetFileMode(box, dialog);
  SetFilters(box, dialog);
  SetStart(box, dialog);
}

// The name field is reached by the name Qt gives it; should that change, the
// files come in Qt's order.
QStringList ChosenFiles(const QFileDialog& box) {
  const auto* name_field = box.findChild<QLineEdit*>("fileNameEdit");
  if (name_field == nullptr) return box.selectedFiles();
  return InNameFieldOrder(box.selectedFiles(), name_field->text());
}

// Qt's dialog has no read-only choice.
OpenDialogAnswer AnswerOf(const QFileDialog& box, const TOpenDialog& dialog) {
  OpenDialogAnswer answer;
  for (const QString& file : ChosenFiles(box)) {
    answer.files.push_back(PathFromQString(QDir::cleanPath(file)));
  }
  const qsizetype filter = box.nameFilters().indexOf(box.selectedNameFilter());
  answer.filter_index = filter >= 0 ? static_cast<int>(filter) + 1 : dialog.FilterIndex();
  answer.read_only = false;
  return answer;
}

}  // namespace

std::optional<OpenDialogAnswer> RunOpenFileDialog(const TOpenDialog& dialog, QWidget* parent) {
  QFileDialog box(parent);
  SetUp(box, dialog);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return AnswerOf(box, dialog);
}
