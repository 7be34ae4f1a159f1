#pragma once

#include <optional>

#include "gui/open_dialog.h"
#include "platform/win32/windows_api.h"

// Runs the system's open dialog for the TOpenDialog's settings, owned by the
// given window. Nothing when the user cancels or the dialog fails, which it
// does for a selection too long for its buffer.
std::optional<OpenDialogAnswer> RunOpenDialog(const TOpenDialog& dialog, HWND owner);
