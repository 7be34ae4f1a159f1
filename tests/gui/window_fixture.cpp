/*
 * Builds the headless window for the tests, setting the globals Application and Form1 and clearing
 * them afterwards, and turns a control's change notices into strings that tests compare in order.
 */
#include "window_fixture.h"

#include "gui/progress_bar.h"

void RecordingPeer::PropertyChanged(ControlProperty property) {
  switch (property) {
    case ControlProperty::kCaption:
      shown.push_back(control_.Caption());
      break;
    case ControlProperty::kProgressRange:
    case ControlProperty::kProgressPosition: {
      // A reference cast, so progress reported by any other control throws std::bad_cast.
      auto& bar = dynamic_cast<TProgressBar&>(control_);
      shown.push_back(std::to_string(bar.Min()) + ".." + std::to_string(bar.Max()) + " at " +
                      std::to_string(bar.Position()));
      break;
    }
    default:
      break;
  }
}

WindowTest::WindowTest() {
  Application = &application_;
  Application->SetTitle("Trelvane");
  Application->CreateForm(form_);
  Form1 = form_;
}

WindowTest::~WindowTest() {
  Form1 = nullptr;
  Application = nullptr;
}

void WindowTest::WillSelect(std::vector<std::string> files, int filter_index) {
  backend_.dialog_answers.push_back(OpenDialogAnswer{std::move(files), filter_index, false});
}
