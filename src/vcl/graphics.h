#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vcl/types.h"

namespace vcl {

constexpr int RUSSIAN_CHARSET = 204;

struct TFont {
  std::string Name = "MS Sans Serif";
  // Negative: character height in pixels without the internal leading.
  int Height = -11;
  bool Bold = false;
  int Charset = 1;
  TColor Color = clWindowText;
};

struct TBrush {
  TColor Color = clWhite;
};

// The plain RGB value of a colour; system colours resolve through the backend.
TColor ColorToRGB(TColor color);

// What a canvas draws on: a window's client area, inside or outside a paint request.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  virtual void fill_rect(const TRect& rect, TColor rgb) = 0;
  // Draws text with its top-left corner at (x, y), every character cell first filled with the
  // background colour.
  virtual void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                        TColor background_rgb) = 0;
};

class TCanvas {
 public:
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }

  void FillRect(const TRect& rect);
  void TextOut(int x, int y, std::string_view text);

  // Where drawing goes: the owner hands out the surface of the moment (a paint request's, or one
  // obtained for the window on the spot).
  void set_surface_source(std::function<DrawingSurface&()> source) { source_ = std::move(source); }

 private:
  TBrush brush_;
  TFont font_;
  std::function<DrawingSurface&()> source_;
};

}  // namespace vcl
