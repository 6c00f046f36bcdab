/*
 * Draws fills and text with GDI. `DeviceContextSurface` draws on a context it is handed and makes
 * a brush or font for each call, which `OwnedObject` deletes on return. `WindowSurface` gets the
 * window's context for each call and draws through a `DeviceContextSurface`. It releases the
 * context even when drawing throws. A GDI object that cannot be made becomes a `BackendError`.
 */
#include "vcl/win32/gdi_surface.h"

#include <memory>

#include "vcl/platform/backend_error.h"

namespace vcl::win32 {
namespace {

// `std::remove_pointer_t` turns the handle type into the object type that `unique_ptr` needs.
struct ObjectDeleter {
  void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};
using OwnedObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, ObjectDeleter>;

OwnedObject create_font(const TFont& font) {
  // Font.Height goes to GDI unchanged, so a negative value asks for a character height and a
  // positive one for a cell height; width 0 lets GDI pick it.
  OwnedObject created(::CreateFontA(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                    FALSE, FALSE, static_cast<DWORD>(font.Charset),
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str()));
  if (!created)
    throw platform::BackendError("Cannot create the font " + font.Name);
  return created;
}

}  // namespace

void DeviceContextSurface::fill_rect(const TRect& rect, TColor rgb) {
  // The colour goes to GDI unchanged, so it must already be plain RGB; the form window converts
  // with ColorToRGB.
  OwnedObject brush(::CreateSolidBrush(static_cast<COLORREF>(rgb)));
  if (!brush)
    throw platform::BackendError("Cannot create a brush");
  const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
  ::FillRect(dc_, &area, static_cast<HBRUSH>(brush.get()));
}

void DeviceContextSurface::text_out(int x, int y, std::string_view text, const TFont& font,
                                    TColor text_rgb, TColor background_rgb) {
  OwnedObject created_font = create_font(font);
  // The earlier font is selected back before `created_font` is deleted at scope end, so the
  // context never holds a deleted font.
  HGDIOBJ previous_font = ::SelectObject(dc_, created_font.get());
  ::SetBkMode(dc_, OPAQUE);
  ::SetBkColor(dc_, static_cast<COLORREF>(background_rgb));
  ::SetTextColor(dc_, static_cast<COLORREF>(text_rgb));
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
  ::SelectObject(dc_, previous_font);
}

template <typename Draw>
void WindowSurface::with_surface(Draw draw) {
  HDC dc = ::GetDC(window_);
  if (dc == nullptr)
    throw platform::BackendError("Canvas does not allow drawing");
  // The context is released on both paths, and `throw;` passes the caller the same exception.
  try {
    DeviceContextSurface surface(dc);
    draw(surface);
  } catch (...) {
    ::ReleaseDC(window_, dc);
    throw;
  }
  ::ReleaseDC(window_, dc);
}

void WindowSurface::fill_rect(const TRect& rect, TColor rgb) {
  // Capturing by reference is sound because `with_surface` runs the lambda before returning.
  with_surface([&](DrawingSurface& surface) { surface.fill_rect(rect, rgb); });
}

void WindowSurface::text_out(int x, int y, std::string_view text, const TFont& font,
                             TColor text_rgb, TColor background_rgb) {
  with_surface([&](DrawingSurface& surface) {
    surface.text_out(x, y, text, font, text_rgb, background_rgb);
  });
}

}  // namespace vcl::win32
