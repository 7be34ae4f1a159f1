#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "gui/form.h"

class QMimeData;

// Takes files dragged onto a form's window to its OnDropFiles handler. The
// drag is taken only when it carries files of this machine: a link to a web
// page is no file to convert. Folders pass, the handler decides on them.
class FileDropFilter : public QObject {
 public:
  explicit FileDropFilter(TForm& form) : form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The local files among the dragged data, in its order.
  static std::vector<std::string> LocalFiles(const QMimeData* data);

 private:
  TForm& form_;
};
