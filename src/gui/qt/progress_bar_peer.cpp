#include "gui/qt/progress_bar_peer.h"

#include <algorithm>

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar, QWidget* parent, const QRect& rect)
    : QtControlPeer(bar, new QProgressBar(parent), rect),
      bar_(bar),
      progress_(static_cast<QProgressBar*>(Widget())) {
  progress_->setTextVisible(false);
  ShowState();
}

void ProgressBarPeer::Mirror(ControlProperty property) {
  const bool progress =
      property == ControlProperty::kProgressRange || property == ControlProperty::kProgressPosition;
  if (progress) ShowState();
  QtControlPeer::Mirror(property);
}

// An empty range, as after a run over no files, shows an empty bar: Qt would
// take it for "busy" and animate the bar.
void ProgressBarPeer::ShowState() {
  progress_->setRange(bar_.Min(), std::max(bar_.Max(), bar_.Min() + 1));
  progress_->setValue(bar_.Position());
}
