#pragma once

#include <QProgressBar>

#include "gui/progress_bar.h"
#include "gui/qt/control_peer_qt.h"

// A TProgressBar as a progress bar without text, like the Windows control.
class ProgressBarPeer : public QtControlPeer {
 public:
  ProgressBarPeer(TProgressBar& bar, QWidget* parent, const QRect& rect);

 protected:
  void Mirror(ControlProperty property) override;

 private:
  void ShowState();

  TProgressBar& bar_;
  QProgressBar* progress_;
};
