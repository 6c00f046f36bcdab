#pragma once

#include <cairo.h>

#include <functional>

#include "vcl/graphics.h"

namespace vcl::wayland {

// The picture of a form's client area, drawn by its canvas and kept by the client: the compositor
// is handed the part the window's region lets through, whenever that or the picture changes.
class Face final : public DrawingSurface {
 public:
  Face() = default;
  ~Face() override;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // A new size starts from an empty, fully transparent picture.
  void resize(int width, int height);
  cairo_surface_t* image() const { return image_; }

  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

  // Runs after each drawing with the area it changed.
  void set_on_drawn(std::function<void(const TRect&)> on_drawn) { on_drawn_ = std::move(on_drawn); }

 private:
  void set_color(cairo_t* cr, TColor rgb) const;

  cairo_surface_t* image_ = nullptr;
  std::function<void(const TRect&)> on_drawn_;
};

}  // namespace vcl::wayland
