#pragma once

#include <functional>
#include <span>
#include <vector>

#include "region/region.h"

namespace region_test {

// The canonical rectangles of the pixels in `box` for which `inside` holds, found pixel by
// pixel: slow, but too simple to share a fault with the band code.
std::vector<region::Rect> rects_from_pixels(region::Rect box,
                                            const std::function<bool(int, int)>& inside);

// Whether the integer point (x, y) is filled under the polygon sampling rule. A crossing at the
// rational xc lies at or left of x exactly when ceil(xc) <= x, so counting crossings with
// xc <= x per point matches spans [xa, xb) covering ceil(xa) <= x < ceil(xb).
bool polygon_covers(std::span<const region::Point> points, region::FillMode mode, int x, int y);

}  // namespace region_test
