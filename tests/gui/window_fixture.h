#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/null_backend.h"
#include "unit1/unit1.h"

// Records what a control is told to show, as a real widget would see it.
class RecordingPeer : public ControlPeer {
 public:
  explicit RecordingPeer(TControl& control) : control_(control) { control.SetPeer(this); }
  ~RecordingPeer() override { control_.SetPeer(nullptr); }
  RecordingPeer(const RecordingPeer&) = delete;
  RecordingPeer& operator=(const RecordingPeer&) = delete;

  std::vector<std::string> shown;

  void PropertyChanged(ControlProperty property) override;

 private:
  TControl& control_;
};

// The program's window, headless: the application object over a backend
// whose open dialog answers from a script.
class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  void Click(TButton* button) {
    Application->Dispatch([button] { button->Click(); });
  }
  // Scripts the next open dialog to confirm `files`.
  void WillSelect(std::vector<std::string> files, int filter_index = 1);
  void WillCancel() { backend_.dialog_answers.push_back(std::nullopt); }

  NullBackend backend_;
  TApplication application_{backend_};
  TForm1* form_ = nullptr;
};
