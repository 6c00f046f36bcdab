#pragma once

#include <vector>

#include "vcl/types.h"

// Where a window may stand on a desktop of several monitors. Positions are desktop coordinates
// across all monitors: a monitor left of or above the primary one has negative ones on some
// systems.
namespace vcl {

struct Monitor {
  TRect bounds;
  // The part of the monitor that panels and docks leave to windows.
  TRect work_area;
  bool primary = false;
};

using MonitorLayout = std::vector<Monitor>;

// Whether the window shows at least a quarter of its area on one monitor of the layout: enough of
// it for the user to see it and take hold of it. A layout the system could not tell (none at all)
// takes every place as shown.
bool shows_enough(const TRect& window, const MonitorLayout& layout);

// The work area new windows are placed in: the primary monitor's, else that of the monitor at
// 0,0, else the first one's.
TRect main_work_area(const MonitorLayout& layout);

// Where the window goes when too little of it shows: the nearest place wholly on the work area of
// the nearest monitor (the one it overlaps most, else the one closest to it). A window larger
// than the work area keeps its top-left corner on it. Gives the window's top-left corner.
TPoint nearest_place_shown(const TRect& window, const MonitorLayout& layout);

// Where a window that changes its size from `window` to `resized` (same top-left corner) goes so
// as to grow no further off the monitor it stands on (the one it overlaps most, else the
// closest). Where it fits, or ends no further out than before, its top-left corner stays. Where
// it would run off the monitor's right or bottom edge, it comes wholly onto the monitor's work
// area along that axis, so it grows from the corner it stands nearest and keeps clear of a panel
// on that side; a window larger than the work area keeps its top-left corner on it.
TPoint place_after_resize(const TRect& window, const TRect& resized, const MonitorLayout& layout);

}  // namespace vcl
