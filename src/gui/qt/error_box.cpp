#include "gui/qt/error_box.h"

#include <QMessageBox>

// Error texts are shown as they are, never read as markup.
void ShowCriticalBox(const QString& text, const QString& caption, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
