#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/backend.h"
#include "gui/form.h"

// The program as a whole: its title, its forms, the message loop, and the
// one place where an exception that leaves an event handler is caught.
class TApplication {
 public:
  explicit TApplication(Backend& backend);

  void Initialize() {}

  // The arguments the program was started with, after its own name: the
  // files a file manager or "Open with" hands it.
  const std::vector<std::string>& Params() const { return params_; }
  void SetParams(std::vector<std::string> params) { params_ = std::move(params); }

  const std::string& Title() const { return title_; }
  // The title names the program on the task bar and captions its error boxes.
  void SetTitle(std::string_view title);

  // Creates a form of the reference's class from its design; the first form
  // created is the main form. OnCreate runs once the design is loaded.
  template <class TFormClass>
  void CreateForm(TFormClass*& reference) {
    auto form = std::make_unique<TFormClass>();
    reference = form.get();
    AddForm(std::move(form));
  }

  // Shows the main form and handles events until it is closed.
  void Run();

  // Runs one event handler. An exception that leaves it is shown in the error
  // box, and the program goes on.
  void Dispatch(const std::function<void()>& handler);
  void ShowException(const std::exception& exception);

  TForm* MainForm() const { return main_form_; }
  Backend& GetBackend() const { return backend_; }
  // The full path of the running program's file.
  std::string ExeName() const { return backend_.ProgramPath(); }
  // 0, or 1 when a form's design did not fit its class.
  int ExitCode() const { return exit_code_; }

 private:
  void AddForm(std::unique_ptr<TForm> form);

  Backend& backend_;
  std::string title_;
  std::vector<std::string> params_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
  int exit_code_ = 0;
};

// The program's one application object.
extern TApplication* Application;
