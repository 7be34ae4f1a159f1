#include "gui/application.h"

#include "messages/failure_messages.h"

TApplication* Application = nullptr;

TApplication::TApplication(Backend& backend) : backend_(backend) {}

void TApplication::SetTitle(std::string_view title) {
  title_ = title;
  backend_.SetApplicationTitle(title_);
}

// A design that does not fit its class is a fault of the build, not of the
// user's work: it is shown, and the program ends without showing a window.
void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  forms_.push_back(std::move(form));
  try {
    created.LoadDesign();
  } catch (const EDesignError& fault) {
    ShowException(fault);
    exit_code_ = 1;
    return;
  }
  if (main_form_ == nullptr) main_form_ = &created;
  if (created.OnCreate) Dispatch([&created] { created.OnCreate(&created); });
}

void TApplication::Run() {
  if (exit_code_ != 0 || main_form_ == nullptr) return;
  backend_.ShowForm(*main_form_);
  backend_.RunMessageLoop(*main_form_);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& exception) {
    ShowException(exception);
  }
}

void TApplication::ShowException(const std::exception& exception) {
  backend_.ShowErrorBox(ErrorBoxText(exception.what()), title_);
}
