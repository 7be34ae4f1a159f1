#pragma once

#include <optional>

#include "gui/open_dialog.h"

class QWidget;

// Runs the open dialog as Qt's own file dialog, modal over `parent`; nothing
// when cancelled. Qt's own dialog rather than the desktop's: it looks and
// behaves the same on every desktop, and it can take names of files that do
// not exist.
std::optional<OpenDialogAnswer> RunOpenFileDialog(const TOpenDialog& dialog, QWidget* parent);
