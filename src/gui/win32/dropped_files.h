#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows_api.h"
// After windows_api.h, which brings in <windows.h>.
#include <shellapi.h>

// The full paths a WM_DROPFILES carries, in the order Explorer gives them.
// Releases the drop: its handle is invalid afterwards.
std::vector<std::string> TakeDroppedFiles(HDROP drop);
