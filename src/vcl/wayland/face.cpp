/*
 * Keeps an ARGB32 cairo image that a canvas draws into, with each drawing call making its own
 * cairo context on the image and destroying it before returning. After a fill or a text draw, the
 * on_drawn_ callback, when one is set, gets the rectangle that changed. Until resize has created
 * the image, drawing does nothing.
 */
#include "vcl/wayland/face.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vcl/wayland/time_box_font.h"

namespace vcl::wayland {

Face::~Face() {
  if (image_ != nullptr)
    cairo_surface_destroy(image_);
}

void Face::resize(int width, int height) {
  if (image_ != nullptr)
    cairo_surface_destroy(image_);
  // Cairo is given at least 1 by 1, so a zero or negative size still yields an image: a resize to
  // 0 by 0 gives a 1 by 1 picture.
  image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}

void Face::set_color(cairo_t* cr, TColor rgb) const {
  const TColor plain = ColorToRGB(rgb);
  // Red is read from the lowest byte, green from the next and blue from the third, each scaled to
  // 0..1, so 0x0000FF gives pure red.
  cairo_set_source_rgb(cr, (plain & 0xFF) / 255.0, ((plain >> 8) & 0xFF) / 255.0,
                       ((plain >> 16) & 0xFF) / 255.0);
}

void Face::fill_rect(const TRect& rect, TColor rgb) {
  if (image_ == nullptr)
    return;
  cairo_t* cr = cairo_create(image_);
  set_color(cr, rgb);
  cairo_rectangle(cr, rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  cairo_fill(cr);
  cairo_destroy(cr);
  if (on_drawn_)
    on_drawn_(rect);
}

// Every pixel of the text's cell is either the background or the text: the window's picture
// stays opaque wherever the region lets it through.
void Face::text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                    TColor background_rgb) {
  if (image_ == nullptr)
    return;
  const TimeBoxFont stand_in = time_box_font(font);
  const std::string characters(text);
  cairo_t* cr = cairo_create(image_);
  select_time_box_font(cr, stand_in);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, characters.c_str(), &extents);
  // The cell's width is the pen offset plus the text's advance rounded up: an advance of 10.2 with
  // pen_x 2 gives a cell 13 pixels wide.
  const int width = stand_in.pen_x + static_cast<int>(std::ceil(extents.x_advance));
  const TRect cell{x, y, x + width, y + stand_in.line_height};
  set_color(cr, background_rgb);
  cairo_rectangle(cr, cell.Left, cell.Top, width, stand_in.line_height);
  cairo_fill(cr);
  set_color(cr, text_rgb);
  cairo_move_to(cr, x + stand_in.pen_x, y + stand_in.baseline);
  cairo_show_text(cr, characters.c_str());
  cairo_destroy(cr);
  if (on_drawn_)
    on_drawn_(cell);
}

}  // namespace vcl::wayland
