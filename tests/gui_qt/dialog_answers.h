#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

// Answers to the modal dialogs a click opens. Each is set up before the
// click, and runs inside the dialog's own event loop once the dialog is up.

// What an open dialog showed when it came up.
struct FileDialogOpening {
  bool opened = false;
  QString directory;
  QString file_name_text;
  QStringList name_filters;
  QString selected_filter;
  bool several_by_mouse = false;
};

// Types `names` into the next file dialog's name field and presses Enter.
void WillTypeFileNames(const QString& names, FileDialogOpening* opening = nullptr);
// Presses the next file dialog's Cancel button.
void WillCancelFileDialog(FileDialogOpening* opening = nullptr);

// What a message box showed.
struct MessageBoxShown {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*>::size_type button_count = 0;
  bool modal = false;
};

// Reads the next message box and presses its OK button.
void WillPressOkOnMessageBox(MessageBoxShown* shown);
