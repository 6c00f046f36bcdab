/*
 * Draws rectangles and text into a simulated window's pixel buffer. Each call looks the window up
 * by handle and does nothing once it is gone. Each call then records a text line describing itself
 * with the desktop before painting. Text uses fixed 8-pixel cells. All painting goes through
 * fill_pixels, which clips to the window.
 */
#include "vcl/sim/pixel_surface.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace vcl::sim {
namespace {

// The simulated desktop's own font: 8-pixel cells with 5 by 7 glyphs for the digits and the colon,
// enough to read the time box in a picture; other characters show as empty cells.
constexpr int kCellWidth = 8;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Digits map to entries 0 to 9 by subtracting '0' and the colon maps to entry 10; any other
// character gets nullptr, which text_out draws as a bare background cell.
const std::array<const char*, kGlyphHeight>* glyph_for(char c) {
  static const std::array<std::array<const char*, kGlyphHeight>, 11> glyphs = {{
      {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
      {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
      {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
      {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
      {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
      {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
      {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
      {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
      {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
      {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
      {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."},
  }};
  if (c >= '0' && c <= '9')
    return &glyphs[c - '0'];
  if (c == ':')
    return &glyphs[10];
  return nullptr;
}

std::string hex_colour(TColor rgb) {
  char text[8];
  // Masking to 24 bits keeps a negative system colour at six hex digits, so eight bytes hold the
  // text and its terminator; 0xFF0000 prints as "FF0000".
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
  return text;
}

}  // namespace

void PixelSurface::fill_pixels(Window& target, const TRect& rect, TColor rgb) {
  // Clips to the window. With width 10, a rect with Left -3 and Right 4 fills columns 0 to 3; a
  // span lying outside gets a count of zero, not a negative one.
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, target.width);
  const int bottom = std::min(rect.Bottom, target.height);
  for (int y = top; y < bottom; ++y) {
    std::fill_n(target.pixels.begin() + static_cast<std::ptrdiff_t>(y) * target.width + left,
                std::max(right - left, 0), rgb);
  }
}

void PixelSurface::fill_rect(const TRect& rect, TColor rgb) {
  Window* target = desktop_.window(window_);
  if (target == nullptr)
    return;
  desktop_.record("fill " + std::to_string(rect.Left) + " " + std::to_string(rect.Top) + " " +
                  std::to_string(rect.Right) + " " + std::to_string(rect.Bottom) + " " +
                  hex_colour(rgb));
  fill_pixels(*target, rect, rgb);
}

void PixelSurface::text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                            TColor background_rgb) {
  Window* target = desktop_.window(window_);
  if (target == nullptr)
    return;
  desktop_.record("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text) +
                  " " + hex_colour(text_rgb) + " " + hex_colour(background_rgb));
  // Scales the font height by 16/13, rounding to nearest: Height 13 or -13 gives (208 + 6) / 13 =
  // 16. The glyph is centred in that line, (16 - 7) / 2 = 4 pixels below y.
  const int line_height = (std::abs(font.Height) * 16 + 6) / 13;
  const int glyph_top = y + (line_height - kGlyphHeight) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cell_left = x + static_cast<int>(i) * kCellWidth;
    fill_pixels(*target, {cell_left, y, cell_left + kCellWidth, y + line_height}, background_rgb);
    const auto* glyph = glyph_for(text[i]);
    if (glyph == nullptr)
      continue;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((*glyph)[row][column] != '#')
          continue;
        const int px = cell_left + 1 + column;
        // Bold doubles each lit pixel's width. It spills at most to column 6 of the 8-pixel cell.
        const int width = font.Bold ? 2 : 1;
        fill_pixels(*target, {px, glyph_top + row, px + width, glyph_top + row + 1}, text_rgb);
      }
    }
  }
}

}  // namespace vcl::sim
