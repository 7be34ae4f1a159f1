#include "gui/win32/form_window.h"

#include "gui/application.h"
#include "gui/win32/command_target.h"
#include "gui/win32/control_peers.h"
#include "gui/win32/dropped_files.h"
#include "platform/win32/wide_text.h"

namespace {

constexpr wchar_t kFormClass[] = L"TrelvaneForm";
// The program's icon in its resources, under the name Windows programs
// traditionally give their main icon.
constexpr wchar_t kMainIcon[] = L"MAINICON";

HICON LoadMainIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), kMainIcon, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void RegisterFormClass(WNDPROC window_proc) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kFormClass, &window_class)) return;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = LoadMainIcon(GetSystemMetrics(SM_CXICON));
  window_class.hIconSm = LoadMainIcon(GetSystemMetrics(SM_CXSMICON));
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  window_class.lpszClassName = kFormClass;
  RegisterClassExW(&window_class);
}

HFONT CreateFormFont(const TFont& font, int dpi) {
  return CreateFontW(MulDiv(font.height, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, platform::Wide(font.name).c_str());
}

}  // namespace

FormWindow::FormWindow(TForm& form, HWND owner, bool is_main)
    : form_(form), is_main_(is_main), dpi_(SystemDpi()), font_(CreateFormFont(form.Font(), dpi_)) {
  CreateWindowOfForm(owner);
  site_ = std::make_unique<ChildSite>(hwnd_, font_, dpi_);
  form_.SetPeer(this);
  CreatePeers();
}

// The window is gone by now, or goes with the process: then it must not reach
// this object any more. The controls may be gone too, so nothing here touches them.
FormWindow::~FormWindow() {
  if (hwnd_ != nullptr) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DeleteObject(font_);
}

// The design gives the form's place on the screen and its outer size.
void FormWindow::CreateWindowOfForm(HWND owner) {
  RegisterFormClass(&FormWindow::WindowProc);
  const TBounds& bounds = form_.Bounds();
  CreateWindowExW(0, kFormClass, platform::Wide(form_.Caption()).c_str(), WS_OVERLAPPEDWINDOW,
                  MulDiv(bounds.left, dpi_, 96), MulDiv(bounds.top, dpi_, 96),
                  MulDiv(bounds.width, dpi_, 96), MulDiv(bounds.height, dpi_, 96), owner, nullptr,
                  GetModuleHandleW(nullptr), this);
  // Only a form that handles drops takes them; elsewhere the pointer shows
  // that a drop is refused.
  if (form_.OnDropFiles) DragAcceptFiles(hwnd_, TRUE);
}

// Windows are made in tab order, and the dialog manager tabs in window order.
void FormWindow::CreatePeers() {
  for (TControl* control : form_.Controls()) {
    std::unique_ptr<ControlPeer> peer = CreateControlPeer(*control, *site_);
    if (peer == nullptr) continue;
    control->SetPeer(peer.get());
    peers_.push_back(std::move(peer));
  }
}

void FormWindow::Show() {
  ShowWindow(hwnd_, SW_SHOWDEFAULT);
  UpdateWindow(hwnd_);
  FocusFirstControl();
}

void FormWindow::Close() {
  if (hwnd_ != nullptr) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void FormWindow::PropertyChanged(ControlProperty property) {
  if (hwnd_ == nullptr) return;
  MirrorCaptionOrEnabled(hwnd_, form_, property);
  RepaintNow(hwnd_);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* window =
        static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return window->HandleMessage(hwnd, message, wparam, lparam);
}

LRESULT FormWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(wparam, lparam);
      return 0;
    case WM_ACTIVATE:
      if (OnActivate(wparam)) return 0;
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void FormWindow::OnCommand(WPARAM wparam, LPARAM lparam) {
  if (LOWORD(wparam) == IDOK) return PressFocusedButton();
  HWND widget = reinterpret_cast<HWND>(lparam);
  CommandTarget* target = widget == nullptr ? nullptr : CommandTargetOf(widget);
  if (target != nullptr) target->Command(widget, HIWORD(wparam));
}

// The form has no default button, so the dialog manager turns Enter into IDOK:
// it presses the focused push button, if the focus is on one.
void FormWindow::PressFocusedButton() {
  HWND focus = GetFocus();
  if (focus == nullptr || GetParent(focus) != hwnd_) return;
  const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
  if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) return;
  if (CommandTarget* target = CommandTargetOf(focus)) target->Command(focus, BN_CLICKED);
}

void FormWindow::OnDropFiles(HDROP drop) {
  const std::vector<std::string> files = TakeDroppedFiles(drop);
  Application->Dispatch([this, &files] { form_.DropFiles(files); });
}

// As in a dialog, coming back to the form puts the focus back on the control
// that had it, or on the first that takes it when that one cannot any more.
bool FormWindow::OnActivate(WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd_, focus)) saved_focus_ = focus;
    return false;
  }
  if (HIWORD(wparam) != 0) return false;  // minimized
  if (saved_focus_ == nullptr || !IsWindow(saved_focus_) || !IsWindowEnabled(saved_focus_)) {
    FocusFirstControl();
  } else {
    SetFocus(saved_focus_);
  }
  return GetFocus() != nullptr;
}

void FormWindow::FocusFirstControl() {
  HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (first != nullptr) SetFocus(first);
}

// The controls outlive their widgets: they go back to having none.
void FormWindow::OnDestroy() {
  form_.SetPeer(nullptr);
  for (TControl* control : form_.Controls()) control->SetPeer(nullptr);
  peers_.clear();
  hwnd_ = nullptr;
  if (is_main_) PostQuitMessage(0);
}
