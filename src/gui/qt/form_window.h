#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "gui/form.h"
#include "gui/qt/control_peer_qt.h"
#include "gui/qt/file_drop_filter.h"
#include "gui/qt/form_peer.h"

// A form's top-level window with a widget per control at the design's
// places, scaled to the screen. No layout moves them: the design is the
// layout. The window outlives its form, so no control is left pointing at a
// peer that is gone; the form goes only once the event loop has ended, so no
// event reaches a peer whose control is gone.
class FormWindow {
 public:
  explicit FormWindow(TForm& form);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  QWidget& Window() const { return *window_; }
  // Shows the window, the focus on the first control that takes it.
  void Show();

 private:
  void MakeControlPeers();
  bool CaptionsFit() const;
  void FitFontToCaptions(int smallest_pixel_size);
  void ChainTabStops();
  void FocusFirstControl();
  void AcceptDrops();

  TForm& form_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<FormPeer> form_peer_;
  std::vector<std::unique_ptr<QtControlPeer>> control_peers_;
  std::unique_ptr<FileDropFilter> drop_filter_;
};
