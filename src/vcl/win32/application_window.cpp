#include "vcl/win32/application_window.h"

#include "vcl/win32/callback_guard.h"
#include "vcl/win32/native_handles.h"
#include "vcl/win32/window_class.h"

namespace vcl::win32 {
namespace {

::HWND the_application_window = nullptr;

LRESULT CALLBACK application_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return call_guarded([&]() -> LRESULT {
    // Closing it from outside (the task manager's "end task") ends the program as its main
    // form would.
    if (message == WM_CLOSE && vcl::Application != nullptr) {
      vcl::Application->Terminate();
      return 0;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
  });
}

}  // namespace

::HWND application_window() {
  return the_application_window;
}

}  // namespace vcl::win32

namespace vcl::platform {

// Zero size and never shown, so it is never seen; as an unowned top-level window it carries the
// title by which a second copy finds this one.
vcl::HWND create_application_window() {
  ::HWND window = ::CreateWindowExA(
      0, win32::window_class("OrvelleApplication", win32::application_procedure), "", WS_POPUP, 0,
      0, 0, 0, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr)
    win32::fail("CreateWindowEx");
  win32::the_application_window = window;
  return win32::layer_handle(window);
}

void destroy_application_window(vcl::HWND window) {
  if (win32::native(window) == win32::the_application_window)
    win32::the_application_window = nullptr;
  ::DestroyWindow(win32::native(window));
}

void set_window_text(vcl::HWND window, const std::string& text) {
  if (!::SetWindowTextA(win32::native(window), text.c_str()))
    win32::fail("SetWindowText");
}

}  // namespace vcl::platform
