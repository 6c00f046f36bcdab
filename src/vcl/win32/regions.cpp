#include <vector>

#include "vcl/win32/native_handles.h"

// The system's own regions: the objects are GDI's, and the window frees its previous region
// itself when it takes a new one.
namespace vcl {

vcl::HRGN CreatePolygonRgn(const vcl::TPoint* points, int count, int fill_mode) {
  std::vector<POINT> corners;
  corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    corners.push_back({points[i].x, points[i].y});
  return win32::layer_handle(::CreatePolygonRgn(corners.data(), count, fill_mode));
}

vcl::HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return win32::layer_handle(::CreateRectRgn(left, top, right, bottom));
}

vcl::HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return win32::layer_handle(::CreateEllipticRgn(left, top, right, bottom));
}

int CombineRgn(vcl::HRGN destination, vcl::HRGN source1, vcl::HRGN source2, int mode) {
  return ::CombineRgn(win32::native(destination), win32::native(source1), win32::native(source2),
                      mode);
}

bool DeleteObject(vcl::HRGN region) {
  return ::DeleteObject(win32::native(region)) != 0;
}

int SetWindowRgn(vcl::HWND window, vcl::HRGN region, bool redraw) {
  return ::SetWindowRgn(win32::native(window), win32::native(region), redraw);
}

}  // namespace vcl
