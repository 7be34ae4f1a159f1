#include "gui/qt/file_drop_filter.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "gui/application.h"
#include "gui/qt/qt_text.h"

std::vector<std::string> FileDropFilter::LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(PathFromQString(QDir::cleanPath(url.toLocalFile())));
  }
  return files;
}

// Entering and moving over the window say whether a drop would be taken; the
// drop itself goes to the form like any other event, through Dispatch.
bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drag = static_cast<QDropEvent*>(event);
  const std::vector<std::string> files = LocalFiles(drag->mimeData());
  if (files.empty()) {
    drag->ignore();
    return true;
  }
  drag->acceptProposedAction();
  if (type == QEvent::Drop) Application->Dispatch([this, &files] { form_.DropFiles(files); });
  return true;
}
