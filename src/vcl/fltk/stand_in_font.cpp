#include "vcl/fltk/stand_in_font.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace vcl::fltk {
namespace {

constexpr Fl_Font kRegularFace = FL_FREE_FONT;
constexpr Fl_Font kBoldFace = FL_FREE_FONT + 1;
// The time box holds characters 13 pixels high in 36 by 16 pixels; on a scaled screen the form's
// font and the box grow alike.
constexpr int kCellWidth = 36;
constexpr int kCellHeight = 16;
constexpr int kDesignCharacterHeight = 13;

// Whatever face the form names, the text is drawn in one sans-serif family, whose condensed cut
// comes closest to the narrow face the clock was designed with; where that cut is missing
// fontconfig takes the monospaced one, which every DejaVu install has. The leading letter is
// FLTK's style mark (' ' plain, 'B' bold).
Fl_Font face_for(const TFont& font) {
  static bool registered = false;
  if (!registered) {
    Fl::set_font(kRegularFace, " DejaVu Sans Condensed,DejaVu Sans Mono");
    Fl::set_font(kBoldFace, "BDejaVu Sans Condensed,DejaVu Sans Mono");
    registered = true;
  }
  return font.Bold ? kBoldFace : kRegularFace;
}

// A negative height gives the characters' own height, a positive one the whole line, of which
// the characters take 13 pixels in 16.
int character_height(const TFont& font) {
  return font.Height < 0 ? -font.Height : (font.Height * 13 + 8) / 16;
}

struct Ink {
  int left;
  int top;  // from the baseline, negative above it
  int right;
  int bottom;
};

// The inked pixels of every time of day at the current size, from the pen's start: the digits
// differ in their bearings, so each one is tried first and last.
Ink ink_of_times() {
  Ink ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (char digit = '0'; digit <= '9'; ++digit) {
    for (std::string text : {std::string{digit} + "0:00", "00:0" + std::string{digit}}) {
      int dx = 0, dy = 0, w = 0, h = 0;
      fl_text_extents(text.c_str(), static_cast<int>(text.size()), dx, dy, w, h);
      ink.left = std::min(ink.left, dx);
      ink.top = std::min(ink.top, dy);
      ink.right = std::max(ink.right, dx + w);
      ink.bottom = std::max(ink.bottom, dy + h);
    }
  }
  return ink;
}

int scaled_to(int length, int characters_height) {
  return (length * characters_height + kDesignCharacterHeight / 2) / kDesignCharacterHeight;
}

StandInFont fit(const TFont& font) {
  const Fl_Font face = face_for(font);
  const int height = character_height(font);
  const int cell_width = scaled_to(kCellWidth, height);
  const int cell_height = scaled_to(kCellHeight, height);
  Fl_Fontsize size = height;
  Ink ink{};
  for (;; --size) {
    fl_font(face, size);
    ink = ink_of_times();
    if (size == 1 ||
        (ink.right - ink.left <= cell_width - 2 && ink.bottom - ink.top <= cell_height - 2))
      break;
  }
  // The face's own bearings and ascent say nothing about where its digits fall in the cell.
  const int pen_x = (cell_width - (ink.right - ink.left)) / 2 - ink.left;
  const int baseline = (cell_height - (ink.bottom - ink.top)) / 2 - ink.top;
  return {face, size, cell_height, pen_x, baseline};
}

}  // namespace

StandInFont stand_in_font(const TFont& font) {
  static std::map<std::pair<bool, int>, StandInFont> fitted;
  const auto key = std::make_pair(font.Bold, font.Height);
  auto found = fitted.find(key);
  if (found == fitted.end())
    found = fitted.emplace(key, fit(font)).first;
  return found->second;
}

}  // namespace vcl::fltk
