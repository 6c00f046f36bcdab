#pragma once

#include "vcl/win32/system_headers.h"

namespace vcl::win32 {

// Drawing on a device context that someone else obtained, such as a paint request's.
class DeviceContextSurface final : public DrawingSurface {
 public:
  explicit DeviceContextSurface(HDC dc) : dc_(dc) {}
  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

 private:
  HDC dc_;
};

// Drawing straight into a window outside a paint request: each operation takes the window's
// device context and gives it back.
class WindowSurface final : public DrawingSurface {
 public:
  explicit WindowSurface(::HWND window) : window_(window) {}
  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

 private:
  template <typename Draw>
  void with_surface(Draw draw);

  ::HWND window_;
};

}  // namespace vcl::win32
