/*
 * Brings up the whole program inside the test process and takes it down again for each test. The
 * constructor sets the global application and its parameters before it creates the form, and shows
 * the window last, once the open dialog has its starting folder. The helpers then act on the real
 * widgets and on files in the temporary folder.
 */
#include "qt_window_fixture.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

QtWindowTest::QtWindowTest(const std::vector<std::string>& names_in_folder) {
  Application = &application_;
  Application->SetTitle("Trelvane");
  std::vector<std::string> params;
  for (const std::string& name : names_in_folder) params.push_back(folder_.File(name));
  Application->SetParams(params);
  Application->CreateForm(form_);
  Form1 = form_;
  form_->opdSel->SetInitialDir(folder_.Path().string());
  backend_.ShowForm(*form_);
}

// The globals are cleared before the members are destroyed, so neither is left pointing at a dead
// object.
QtWindowTest::~QtWindowTest() {
  Form1 = nullptr;
  Application = nullptr;
}

QRadioButton* QtWindowTest::DirectionItem(const QString& text) const {
  for (QRadioButton* item : Window()->findChildren<QRadioButton*>()) {
    if (item->text() == text) return item;
  }
  // This records the failure without ending the test, so the caller goes on with a null pointer.
  ADD_FAILURE() << "no item " << text.toStdString();
  return nullptr;
}

void QtWindowTest::Click(QAbstractButton* button) {
  QPoint where = button->rect().center();
  // A radio button ignores clicks beyond its circle and label, and the centre of a wide one may
  // lie there.
  if (auto* radio = qobject_cast<QRadioButton*>(button)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    where =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, Qt::KeyboardModifiers(), where);
}

// Names run from a, so count may be at most 26. Lines end in a bare LF, which makes the converted
// CR LF visible.
void QtWindowTest::MakeSources(int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name(1, static_cast<char>('a' + i));
    WriteFileBytes(FileInFolder(name + ".txt"), "line " + name + "\n");
  }
}

QString QtWindowTest::FolderPath() const { return QString::fromStdString(folder_.Path().string()); }
