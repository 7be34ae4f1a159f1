#include "gui/qt/qt_backend.h"

#include <QApplication>
#include <QIcon>

#include "gui/qt/error_box.h"
#include "gui/qt/form_window.h"
#include "gui/qt/open_file_dialog.h"
#include "gui/qt/qt_text.h"

// The desktop file's name ties the windows to the menu entry and its icon.
QtBackend::QtBackend() : application_(std::make_unique<QApplication>(argc_, argv_)) {
  QGuiApplication::setDesktopFileName("trelvane");
  QApplication::setWindowIcon(QIcon::fromTheme("trelvane"));
}

QtBackend::~QtBackend() = default;

// The title is the application's name, not its display name: Qt appends a
// display name to every window title, and the window's caption is to read
// exactly as the design has it.
void QtBackend::SetApplicationTitle(const std::string& title) {
  QCoreApplication::setApplicationName(ToQString(title));
}

void QtBackend::ShowForm(TForm& form) {
  windows_.emplace_back(&form, std::make_unique<FormWindow>(form));
  windows_.back().second->Show();
}

// Closing the last window ends the loop.
void QtBackend::RunMessageLoop(TForm&) { QApplication::exec(); }

void QtBackend::CloseForm(TForm& form) {
  if (QWidget* window = WindowOf(form)) window->close();
}

std::optional<OpenDialogAnswer> QtBackend::ExecuteOpenDialog(const TOpenDialog& dialog) {
  return RunOpenFileDialog(dialog, DialogParent());
}

void QtBackend::ShowErrorBox(const std::string& text, const std::string& caption) {
  ShowCriticalBox(ToQString(text), ToQString(caption), DialogParent());
}

std::string QtBackend::ProgramPath() {
  return PathFromQString(QCoreApplication::applicationFilePath());
}

QWidget* QtBackend::WindowOf(const TForm& form) const {
  for (const auto& [shown, window] : windows_) {
    if (shown == &form) return &window->Window();
  }
  return nullptr;
}

// A dialog opens over the window the user is working in: a modal box if one
// is up, else the active window, else the first one shown.
QWidget* QtBackend::DialogParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return windows_.empty() ? nullptr : &windows_.front().second->Window();
}
