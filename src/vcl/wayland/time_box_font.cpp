#include "vcl/wayland/time_box_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace vcl::wayland {
namespace {

// The time box holds characters 13 pixels high in 36 by 16 pixels; on a scaled output the form's
// font and the box grow alike.
constexpr int kCellWidth = 36;
constexpr int kCellHeight = 16;
constexpr int kDesignCharacterHeight = 13;
// The condensed cut of one sans-serif family comes closest to the narrow face the clock was
// designed with; fontconfig gives what it has nearest where that cut is missing.
constexpr char kFamily[] = "DejaVu Sans Condensed";

// A negative height gives the characters' own height, a positive one the whole line, of which
// the characters take 13 pixels in 16.
int character_height(const TFont& font) {
  return font.Height < 0 ? -font.Height : (font.Height * 13 + 8) / 16;
}

struct Ink {
  double left = 1e9;
  double top = 1e9;  // from the baseline, negative above it
  double right = -1e9;
  double bottom = -1e9;
};

// The inked area of every time of day at the selected size, from the pen's start: the digits
// differ in their bearings, so each one is tried first and last.
Ink ink_of_times(cairo_t* cr) {
  Ink ink;
  for (char digit = '0'; digit <= '9'; ++digit) {
    for (const std::string& text : {std::string{digit} + "0:00", "00:0" + std::string{digit}}) {
      cairo_text_extents_t extents{};
      cairo_text_extents(cr, text.c_str(), &extents);
      ink.left = std::min(ink.left, extents.x_bearing);
      ink.top = std::min(ink.top, extents.y_bearing);
      ink.right = std::max(ink.right, extents.x_bearing + extents.width);
      ink.bottom = std::max(ink.bottom, extents.y_bearing + extents.height);
    }
  }
  return ink;
}

int scaled_to(int length, int characters_height) {
  return (length * characters_height + kDesignCharacterHeight / 2) / kDesignCharacterHeight;
}

TimeBoxFont fit(const TFont& font) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  const int height = std::max(character_height(font), 1);
  const int cell_width = scaled_to(kCellWidth, height);
  const int cell_height = scaled_to(kCellHeight, height);
  TimeBoxFont fitted;
  fitted.bold = font.Bold;
  fitted.line_height = cell_height;
  Ink ink;
  for (int size = height;; --size) {
    fitted.size = size;
    select_time_box_font(cr, fitted);
    ink = ink_of_times(cr);
    if (size == 1 || (std::ceil(ink.right) - std::floor(ink.left) <= cell_width - 2 &&
                      std::ceil(ink.bottom) - std::floor(ink.top) <= cell_height - 2))
      break;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  const int left = static_cast<int>(std::floor(ink.left));
  const int top = static_cast<int>(std::floor(ink.top));
  const int ink_width = static_cast<int>(std::ceil(ink.right)) - left;
  const int ink_height = static_cast<int>(std::ceil(ink.bottom)) - top;
  fitted.pen_x = (cell_width - ink_width) / 2 - left;
  fitted.baseline = (cell_height - ink_height) / 2 - top;
  return fitted;
}

}  // namespace

void select_time_box_font(cairo_t* cr, const TimeBoxFont& font) {
  cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.size);
}

TimeBoxFont time_box_font(const TFont& font) {
  static std::map<std::pair<bool, int>, TimeBoxFont> fitted;
  const auto key = std::make_pair(font.Bold, font.Height);
  auto found = fitted.find(key);
  if (found == fitted.end())
    found = fitted.emplace(key, fit(font)).first;
  return found->second;
}

}  // namespace vcl::wayland
