#include "dialog_answers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Waits in the event loop, without a clock, until a modal dialog is up and
// active, so that typing goes where the user's would.
template <class Dialog>
void WhenModalIsUp(std::function<void(Dialog*)> answer) {
  QTimer::singleShot(0, qApp, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isActiveWindow()) {
      WhenModalIsUp(answer);
      return;
    }
    answer(dialog);
  });
}

bool SeveralByMouse(const QFileDialog& box) {
  auto* list = box.findChild<QAbstractItemView*>("listView");
  return list != nullptr && list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void Record(const QFileDialog& box, FileDialogOpening* opening) {
  if (opening == nullptr) return;
  opening->opened = true;
  opening->directory = box.directory().absolutePath();
  opening->file_name_text = box.findChild<QLineEdit*>("fileNameEdit")->text();
  opening->name_filters = box.nameFilters();
  opening->selected_filter = box.selectedNameFilter();
  opening->several_by_mouse = SeveralByMouse(box);
}

// Enter goes to the completion list first while it is up, as for a user:
// Escape closes it, and Enter then confirms the dialog.
void PressEnter(QLineEdit* edit) {
  QCompleter* completer = edit->completer();
  if (completer != nullptr && completer->popup()->isVisible()) {
    QTest::keyClick(completer->popup(), Qt::Key_Escape);
  }
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

void WillTypeFileNames(const QString& names, FileDialogOpening* opening) {
  WhenModalIsUp<QFileDialog>([names, opening](QFileDialog* box) {
    Record(*box, opening);
    auto* edit = box->findChild<QLineEdit*>("fileNameEdit");
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, names);
    PressEnter(edit);
  });
}

void WillCancelFileDialog(FileDialogOpening* opening) {
  WhenModalIsUp<QFileDialog>([opening](QFileDialog* box) {
    Record(*box, opening);
    QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
  });
}

void WillPressOkOnMessageBox(MessageBoxShown* shown) {
  WhenModalIsUp<QMessageBox>([shown](QMessageBox* box) {
    *shown = {true,        box->windowTitle(),    box->text(),
              box->icon(), box->buttons().size(), box->isModal()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}
