#include "vcl/win32/system_headers.h"

namespace vcl::platform {

int screen_width() {
  return ::GetSystemMetrics(SM_CXSCREEN);
}

int screen_height() {
  return ::GetSystemMetrics(SM_CYSCREEN);
}

int screen_pixels_per_inch() {
  HDC screen = ::GetDC(nullptr);
  const int pixels_per_inch = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return pixels_per_inch;
}

int desktop_length(int form_pixels, int) {
  return form_pixels;
}

// The system's colour values have the layer's byte order: red in the low byte.
TColor system_color(int index) {
  return static_cast<TColor>(::GetSysColor(index));
}

}  // namespace vcl::platform
