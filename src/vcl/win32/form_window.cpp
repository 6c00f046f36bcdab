#include "vcl/win32/form_window.h"

#include "vcl/win32/callback_guard.h"
#include "vcl/win32/dpi.h"
#include "vcl/win32/monitors.h"
#include "vcl/win32/native_handles.h"
#include "vcl/win32/window_class.h"

namespace vcl::win32 {

// CS_DBLCLKS: a second quick left press arrives as a double-click, which the form does not
// treat as the start of a drag.
FormWindow::FormWindow(TForm& form, vcl::HWND owner, const platform::FormWindowStyle& style)
    : form_(form) {
  const DWORD window_style = style.borderless ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  const DWORD extended_style = style.stay_on_top ? WS_EX_TOPMOST : 0;
  window_ = ::CreateWindowExA(extended_style, window_class("OrvelleForm", procedure, CS_DBLCLKS),
                              style.caption.c_str(), window_style, 0, 0, 0, 0, native(owner),
                              nullptr, ::GetModuleHandleA(nullptr), this);
  if (window_ == nullptr)
    fail("CreateWindowEx");
  direct_surface_ = WindowSurface(window_);
}

FormWindow::~FormWindow() {
  ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  ::DestroyWindow(window_);
}

vcl::HWND FormWindow::handle() const {
  return layer_handle(window_);
}

void FormWindow::set_bounds(int left, int top, int width, int height) {
  if (!::SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) {
    fail("SetWindowPos");
  }
}

// Until it is shown the form knows only the system's resolution; the monitor the window stands
// on may have another, and the form rebuilds at that one before anything is seen.
void FormWindow::set_visible(bool visible) {
  if (visible)
    form_.dpi_changed(platform::Key(), window_dpi(window_));
  ::ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void FormWindow::invalidate() {
  ::InvalidateRect(window_, nullptr, TRUE);
}

// A caption press is a screen point; the form passes on the client point of the left press that
// started it, so the move loop is given where the pointer really is.
LRESULT FormWindow::default_handling(TMessage& message) {
  LPARAM lparam = message.LParam;
  if (message.Msg == WM_NCLBUTTONDOWN)
    lparam = static_cast<LPARAM>(::GetMessagePos());
  return ::DefWindowProcA(window_, message.Msg, message.WParam, lparam);
}

LRESULT CALLBACK FormWindow::procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return call_guarded([&]() -> LRESULT {
    FormWindow* form_window = window_object<FormWindow>(window, message, lparam);
    if (form_window == nullptr)
      return ::DefWindowProcA(window, message, wparam, lparam);
    // Messages of the window's creation arrive before CreateWindowEx has given the handle back.
    form_window->window_ = window;
    return form_window->handle_message(message, wparam, lparam);
  });
}

LRESULT FormWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The form's own handling ends in default_handling, which gives the press to the system.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      form_.handle_message(platform::Key(), message, wparam, lparam);
      return 0;
    // The class asks for double-clicks for the left button's sake, so the system turns a right
    // or middle press that follows its like within the double-click time into a double-click,
    // even with a menu opened and closed in between; the form knows no such double-click, and
    // a second quick right press must open the menu as the first did.
    case WM_RBUTTONDBLCLK:
      form_.handle_message(platform::Key(), WM_RBUTTONDOWN, wparam, lparam);
      return 0;
    case WM_MBUTTONDBLCLK:
      form_.handle_message(platform::Key(), WM_MBUTTONDOWN, wparam, lparam);
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    // The background takes the form's colour, so a face uncovered before its paint request
    // runs already shows the clock colour.
    case WM_ERASEBKGND: {
      RECT client{};
      ::GetClientRect(window_, &client);
      DeviceContextSurface(reinterpret_cast<HDC>(wparam))
          .fill_rect({client.left, client.top, client.right, client.bottom},
                     ColorToRGB(form_.Color()));
      return 1;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
      if ((position->flags & SWP_NOMOVE) == 0)
        form_.window_moved(platform::Key(), position->x, position->y);
      break;
    }
    case WM_CLOSE:
      form_.Close();
      return 0;
    case kDpiChangedMessage:
      follow_dpi_change(form_, window_, wparam, lparam);
      return 0;
    case kGetDpiScaledSizeMessage:
      return answer_dpi_scaled_size(form_, wparam, lparam);
    // The system's move loop ends here, once per drag, after the last WM_WINDOWPOSCHANGED.
    case WM_EXITSIZEMOVE:
      form_.drag_ended(platform::Key());
      break;
    case WM_DISPLAYCHANGE:
      monitor_layout_changed();
      break;
    case WM_SETTINGCHANGE:
      if (wparam == SPI_SETWORKAREA)
        monitor_layout_changed();
      break;
    default:
      break;
  }
  return ::DefWindowProcA(window_, message, wparam, lparam);
}

void FormWindow::paint() {
  PAINTSTRUCT paint_info{};
  HDC dc = ::BeginPaint(window_, &paint_info);
  DeviceContextSurface surface(dc);
  form_.paint_request(platform::Key(), surface);
  ::EndPaint(window_, &paint_info);
}

}  // namespace vcl::win32

namespace vcl::platform {

std::unique_ptr<FormWindow> create_form_window(TForm& form, vcl::HWND owner,
                                               const FormWindowStyle& style) {
  return std::make_unique<win32::FormWindow>(form, owner, style);
}

}  // namespace vcl::platform
