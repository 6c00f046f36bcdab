#pragma once

#include <string>
#include <vector>

#include "shape_bands.h"
#include "x_display.h"

namespace probe {

// The bounding shape in window coordinates; a window without a shape is its whole rectangle.
std::vector<Rect> bounding_shape(const XDisplay& display, Window window);

// The atoms of _NET_WM_STATE by name.
std::vector<std::string> net_wm_state(const XDisplay& display, Window window);

// The screen's pixels as 0xRRGGBB, row by row, read from the root window: what a user would see.
std::vector<std::vector<unsigned long>> screen_pixels(const XDisplay& display, const Rect& area);

// The window's own pixels as 0xAARRGGBB, row by row: what a compositing manager takes from it,
// shape or no shape. A window without alpha reads as opaque.
std::vector<std::vector<unsigned long>> window_picture(const XDisplay& display, Window window);

}  // namespace probe
