#include "gui/qt/form_window.h"

#include "gui/qt/dpi_scale.h"
#include "gui/qt/form_font.h"
#include "gui/qt/form_geometry.h"
#include "gui/qt/peer_factory.h"

namespace {

// Below this many pixels at 96 pixels per inch text gets hard to read.
constexpr int kSmallestFontPixels = 8;

}  // namespace

FormWindow::FormWindow(TForm& form) : form_(form), window_(std::make_unique<QWidget>()) {
  const DpiScale scale = DpiScale::OfPrimaryScreen();
  window_->setFont(FormFont(form.Font(), scale));
  const QSize client = ClientSizeOfDesign(form.Bounds(), scale);
  form_peer_ = std::make_unique<FormPeer>(form, window_.get(), QRect(QPoint(), client));
  window_->move(FramePositionOfDesign(form.Bounds(), scale));
  MakeControlPeers();
  FitFontToCaptions(scale(kSmallestFontPixels));
  ChainTabStops();
  AcceptDrops();
}

void FormWindow::Show() {
  FocusFirstControl();
  window_->show();
  window_->activateWindow();
}

void FormWindow::MakeControlPeers() {
  const DpiScale scale = DpiScale::OfPrimaryScreen();
  for (TControl* control : form_.Controls()) {
    std::unique_ptr<QtControlPeer> peer = MakeControlPeer(*control, window_.get(), scale);
    if (peer) control_peers_.push_back(std::move(peer));
  }
}

bool FormWindow::CaptionsFit() const {
  for (const auto& peer : control_peers_) {
    if (!peer->CaptionFits()) return false;
  }
  return true;
}

// The design was laid out for a font narrower than most others of its height:
// the form's font gets smaller until every caption fits its control.
void FormWindow::FitFontToCaptions(int smallest_pixel_size) {
  QFont font = window_->font();
  while (!CaptionsFit() && font.pixelSize() > smallest_pixel_size) {
    font.setPixelSize(font.pixelSize() - 1);
    window_->setFont(font);
    for (const auto& peer : control_peers_) peer->FontChanged();
  }
}

// Tab goes through the controls in the form's tab order.
void FormWindow::ChainTabStops() {
  QWidget* previous = nullptr;
  for (const auto& peer : control_peers_) {
    for (QWidget* stop : peer->TabStops()) {
      if (previous != nullptr) QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
  }
}

// Files dropped anywhere on the window reach the form: a control takes no
// drops of its own, so Qt hands them to the window.
void FormWindow::AcceptDrops() {
  if (!form_.OnDropFiles) return;
  drop_filter_ = std::make_unique<FileDropFilter>(form_);
  window_->installEventFilter(drop_filter_.get());
  window_->setAcceptDrops(true);
}

void FormWindow::FocusFirstControl() {
  for (const auto& peer : control_peers_) {
    for (QWidget* stop : peer->TabStops()) {
      if (stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus) != 0) {
        stop->setFocus();
        return;
      }
    }
  }
}
