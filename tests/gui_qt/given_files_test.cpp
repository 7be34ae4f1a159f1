// Files given to the Qt window: on the command line, as file managers start
// the program, and dropped on it, through Qt's own drag and drop events.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "dialog_answers.h"
#include "qt_window_fixture.h"

namespace {

class QtWindowStartedWithFiles : public QtWindowTest {
 protected:
  QtWindowStartedWithFiles() : QtWindowTest({"b.txt", "a.txt"}) {}
};

TEST_F(QtWindowStartedWithFiles, ShowsThemSelectedAndTheDialogStartsAtTheFirst) {
  EXPECT_EQ(StatusText()->text(), "2 file(s) selected");
  EXPECT_TRUE(ConvertButton()->isEnabled());
  FileDialogOpening opening;
  WillCancelFileDialog(&opening);
  Click(SelectButton());
  EXPECT_EQ(opening.directory, FolderPath());
  EXPECT_EQ(opening.file_name_text, "b.txt");
}

// Dragged data as a file manager sends it: a list of URLs.
class QtWindowDrop : public QtWindowTest {
 protected:
  // Drags `urls` over the window and drops them on the radio group, as a user
  // would drop anywhere on the window; true when the window took the drag.
  bool DropUrls(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint where = Widget<QWidget>("rgConvD")->geometry().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &drop);
    return drop.isAccepted();
  }
  QUrl UrlInFolder(const std::string& name) const {
    return QUrl::fromLocalFile(QString::fromStdString(FileInFolder(name)));
  }
};

TEST_F(QtWindowDrop, DroppedFilesAreSelectedAndConvert) {
  MakeSources(3);
  std::filesystem::create_directory(FileInFolder("sub"));
  EXPECT_TRUE(Window()->acceptDrops());
  ASSERT_TRUE(DropUrls({UrlInFolder("c.txt"), UrlInFolder("sub"), UrlInFolder("a.txt")}));
  EXPECT_EQ(StatusText()->text(), "2 file(s) selected");
  EXPECT_TRUE(ConvertButton()->isEnabled());
  EXPECT_EQ(form_->opdSel->Files(),
            (std::vector<std::string>{FileInFolder("c.txt"), FileInFolder("a.txt")}));

  Click(ConvertButton());
  EXPECT_EQ(StatusText()->text(), "Work complete");
  EXPECT_EQ(ReadFileBytes(FileInFolder("ANSI_c.txt")), "line c\r\n");
}

TEST_F(QtWindowDrop, RefusesWhatHoldsNoLocalFileAndIgnoresAFolder) {
  const QString credit = StatusText()->text();
  EXPECT_FALSE(DropUrls({QUrl("https://www.trelvane.example/a.txt")}));
  EXPECT_FALSE(DropUrls({}));
  std::filesystem::create_directory(FileInFolder("sub"));
  EXPECT_TRUE(DropUrls({UrlInFolder("sub")}));
  EXPECT_EQ(StatusText()->text(), credit);
  EXPECT_FALSE(ConvertButton()->isEnabled());
}

}  // namespace
