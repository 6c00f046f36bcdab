#pragma once

#include <cstdint>

// The plain values of the component layer: colours, points, rectangles, handles and messages.
// Names and values follow the platform that the clock was designed on, so the clock's code reads
// the same on every backend.
namespace vcl {

// Red in the low byte, green in the next, blue in the third; negative values name system colours.
using TColor = std::int32_t;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Right and bottom lie outside the rectangle.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool operator==(const TRect&) const = default;
};

// Opaque handles: a backend maps them onto its own windows and region objects.
struct WindowTag;
using HWND = WindowTag*;
struct RegionTag;
using HRGN = RegionTag*;

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr WPARAM HTCAPTION = 2;

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A mouse message packs the client point as two signed 16-bit halves.
constexpr LPARAM make_mouse_l_param(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                             static_cast<std::uint16_t>(x));
}
constexpr int mouse_x(LPARAM lparam) {
  return static_cast<std::int16_t>(lparam & 0xFFFF);
}
constexpr int mouse_y(LPARAM lparam) {
  return static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
}

}  // namespace vcl
