#pragma once

#include "platform/win32/windows_api.h"

// Keeps the active window and the focus of the moment and puts them back
// when it goes out of scope. A modal box hands activation back to its owner
// but not always the focus to the control that had it.
class SavedFocus {
 public:
  SavedFocus();
  ~SavedFocus();
  SavedFocus(const SavedFocus&) = delete;
  SavedFocus& operator=(const SavedFocus&) = delete;

  HWND Active() const { return active_; }

 private:
  HWND active_;
  HWND focus_;
};
