/*
 * Registers three FLTK label types in the free label type slots, each drawing an optional check or
 * bullet in a fixed column ahead of the text and measuring every label as its text plus that
 * column. menu_label_with registers all three on its first call and returns the type for the mark
 * asked for.
 */
#include "vcl/fltk/menu_labels.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace vcl::fltk {
namespace {

constexpr Fl_Labeltype kUnmarked = FL_FREE_LABELTYPE;
constexpr Fl_Labeltype kChecked = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);
constexpr Fl_Labeltype kBulleted = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 2);

// The column grows with the font: size 14 gives 18 pixels, and the mark inside it is 12 pixels
// (column minus 6).
int column_width(const Fl_Label* label) {
  return label->size + 4;
}

void draw_check(int x, int y, int size) {
  const int unit = size / 4;
  fl_line_style(FL_SOLID, 2);
  // For size 12 the unit is 3, so the tick runs from (x, y+6) down to (x+4, y+10) and up to (x+11,
  // y+3).
  fl_line(x, y + size / 2, x + unit + 1, y + size / 2 + unit + 1, x + size - 1, y + unit);
  fl_line_style(0);
}

void draw_bullet(int x, int y, int size) {
  // Setting the low bit keeps the diameter odd so the disc centres on a pixel: size 12 gives 6 | 1
  // = 7.
  const int diameter = size / 2 | 1;
  fl_pie(x + (size - diameter) / 2, y + (size - diameter) / 2, diameter, diameter, 0, 360);
}

template <MenuMark mark>
void draw_marked(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  const int column = column_width(label);
  const int mark_size = column - 6;
  fl_color(label->color);
  const int mark_top = y + (h - mark_size) / 2;
  if (mark == MenuMark::kCheck)
    draw_check(x + 2, mark_top, mark_size);
  else if (mark == MenuMark::kBullet)
    draw_bullet(x + 2, mark_top, mark_size);
  fl_font(label->font, label->size);
  // The text always starts after the column, so an unmarked item leaves the same blank space and
  // captions line up.
  fl_draw(label->value, x + column, y, w - column, h, align);
}

void measure_marked(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  w = h = 0;
  fl_measure(label->value, w, h);
  w += column_width(label);
}

}  // namespace

Fl_Labeltype menu_label_with(MenuMark mark) {
  // Registration happens on the first call only; later calls just pick the type.
  static bool registered = false;
  if (!registered) {
    Fl::set_labeltype(kUnmarked, draw_marked<MenuMark::kNone>, measure_marked);
    Fl::set_labeltype(kChecked, draw_marked<MenuMark::kCheck>, measure_marked);
    Fl::set_labeltype(kBulleted, draw_marked<MenuMark::kBullet>, measure_marked);
    registered = true;
  }
  switch (mark) {
    case MenuMark::kCheck:
      return kChecked;
    case MenuMark::kBullet:
      return kBulleted;
    case MenuMark::kNone:
      break;
  }
  // kNone falls through to the unmarked type.
  return kUnmarked;
}

}  // namespace vcl::fltk
