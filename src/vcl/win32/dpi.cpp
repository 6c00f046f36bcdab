/*
 * Finds a window's resolution and answers the two per-monitor resolution messages for a form.
 * `window_dpi` prefers the system's per-window query, looked up once, and falls back to the
 * screen's resolution. `follow_dpi_change` moves the window and tells the form its new place and
 * resolution. `answer_dpi_scaled_size` scales the form's present size, rounded.
 */
#include "vcl/win32/dpi.h"

namespace vcl::win32 {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(::HWND);

// Looked up at run time: the program also runs on systems older than the function.
GetDpiForWindowFunction get_dpi_for_window() {
  // A function-local static is set up once, on the first call; a missing function is kept as null,
  // so the lookup is not retried.
  static const auto function = [] {
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
                                   ::GetProcAddress(user32, "GetDpiForWindow")));
  }();
  return function;
}

int scaled(int pixels, int to_dpi, int from_dpi) {
  // Adding from_dpi before dividing by 2·from_dpi rounds half up: 101 px from 96 to 144 gives
  // (29088 + 96) / 192 = 152, where 151.5 is exact; 64-bit sums keep large sizes from overflowing.
  return static_cast<int>((2LL * pixels * to_dpi + from_dpi) / (2LL * from_dpi));
}

}  // namespace

int window_dpi(::HWND window) {
  if (GetDpiForWindowFunction function = get_dpi_for_window()) {
    // A result of 0 means the query failed, so the screen's resolution is used instead.
    if (const UINT dpi = function(window); dpi != 0)
      return static_cast<int>(dpi);
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

void follow_dpi_change(TForm& form, ::HWND window, WPARAM wparam, LPARAM lparam) {
  // Only the corner is taken, with SWP_NOSIZE, because the form sets the size itself once it has
  // rebuilt.
  const auto& suggested = *reinterpret_cast<const RECT*>(lparam);
  ::SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The form learns its new corner before it rebuilds at the new resolution.
  form.window_moved(platform::Key(), suggested.left, suggested.top);
  // The low word is the horizontal resolution; Windows sends the same value in the high word.
  form.dpi_changed(platform::Key(), LOWORD(wparam));
}

LRESULT answer_dpi_scaled_size(TForm& form, WPARAM wparam, LPARAM lparam) {
  const int new_dpi = LOWORD(wparam);
  const int old_dpi = form.CurrentPPI();
  // A zero resolution would divide by zero in `scaled`; FALSE leaves the size to the system.
  if (new_dpi <= 0 || old_dpi <= 0)
    return FALSE;
  auto& size = *reinterpret_cast<SIZE*>(lparam);
  size.cx = scaled(form.Width(), new_dpi, old_dpi);
  size.cy = scaled(form.Height(), new_dpi, old_dpi);
  return TRUE;
}

}  // namespace vcl::win32
