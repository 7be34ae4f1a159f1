#pragma once

#include <memory>
#include <vector>

#include "gui/form.h"
#include "gui/win32/child_site.h"
#include "gui/win32/dropped_files.h"

// A TForm as a top-level window of its own class, with a widget for each of
// its controls, made in tab order. Closing the main form ends the program's
// message loop.
class FormWindow : public ControlPeer {
 public:
  FormWindow(TForm& form, HWND owner, bool is_main);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  const TForm& Form() const { return form_; }
  // Null once the window is destroyed.
  HWND Handle() const { return hwnd_; }
  void Show();
  void Close();

  void PropertyChanged(ControlProperty property) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void CreateWindowOfForm(HWND owner);
  void CreatePeers();
  void OnCommand(WPARAM wparam, LPARAM lparam);
  void PressFocusedButton();
  bool OnActivate(WPARAM wparam);
  void OnDropFiles(HDROP drop);
  void FocusFirstControl();
  void OnDestroy();

  TForm& form_;
  bool is_main_;
  int dpi_;
  HFONT font_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<ChildSite> site_;
  std::vector<std::unique_ptr<ControlPeer>> peers_;
  HWND saved_focus_ = nullptr;
};
