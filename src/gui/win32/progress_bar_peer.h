#pragma once

#include "gui/progress_bar.h"
#include "gui/win32/child_site.h"

// A TProgressBar as the common controls' progress bar.
class ProgressBarPeer : public ControlPeer {
 public:
  ProgressBarPeer(TProgressBar& bar, ChildSite& site);

  void PropertyChanged(ControlProperty property) override;

 private:
  void ShowRange();
  void ShowPosition();
  void SetRange(int min, int max);

  TProgressBar& bar_;
  HWND widget_;
};
