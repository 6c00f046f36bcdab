/*
 * Decides whether a window shows enough on a desktop of several monitors, and where to move it
 * when not. nearest_monitor picks the monitor with the largest overlap area, settling ties,
 * including no overlap at all, by the smallest squared gap. clamped_start and start_kept_on handle
 * one axis at a time, so callers apply them to the horizontal and vertical spans separately. With
 * an empty layout, the public functions leave the window where it is, or give an empty work area.
 */
#include "vcl/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vcl {
namespace {

std::int64_t area_of(const TRect& rect) {
  // Inverted rectangles, as overlap gives for ones that do not meet, count as zero.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
    return 0;
  // The product is widened to 64 bits so that large desktop areas cannot overflow int.
  return std::int64_t{rect.Right - rect.Left} * (rect.Bottom - rect.Top);
}

TRect overlap(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

// How far apart two rectangles lie, squared; 0 where they touch or overlap.
std::int64_t gap_squared(const TRect& a, const TRect& b) {
  // Only one difference per axis can be positive. For example, a ending at x=100 and b starting at
  // 130 gives dx 30.
  const std::int64_t dx = std::max({0, b.Left - a.Right, a.Left - b.Right});
  const std::int64_t dy = std::max({0, b.Top - a.Bottom, a.Top - b.Bottom});
  return dx * dx + dy * dy;
}

bool contains(const TRect& rect, int x, int y) {
  return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

const Monitor& nearest_monitor(const TRect& window, const MonitorLayout& layout) {
  // front() needs a non-empty layout, which every caller checks first.
  const Monitor* nearest = &layout.front();
  // Starting at -1 lets the first monitor win even with no overlap, so a window off every screen
  // still ends up with the closest monitor by gap.
  std::int64_t most_shown = -1;
  std::int64_t least_gap = std::numeric_limits<std::int64_t>::max();
  for (const Monitor& monitor : layout) {
    const std::int64_t shown = area_of(overlap(window, monitor.bounds));
    const std::int64_t gap = gap_squared(window, monitor.bounds);
    if (shown > most_shown || (shown == most_shown && gap < least_gap)) {
      nearest = &monitor;
      most_shown = shown;
      least_gap = gap;
    }
  }
  return *nearest;
}

// The nearest start of a span of `size` inside [low, high); a span longer than that starts at low.
int clamped_start(int start, int size, int low, int high) {
  // For example, start 900, size 300 and area [0, 1024) give min(900, 724) = 724. When size
  // exceeds the area, high - size falls below low and max gives low.
  return std::max(low, std::min(start, high - size));
}

// A span that ended at `old_end` and now takes `size` from `start` stays where it ends inside
// [low, high) or no further out than before; else it comes inside [area_low, area_high).
int start_kept_on(int start, int size, int old_end, int low, int high, int area_low,
                  int area_high) {
  // For example, bounds ending at 1920, an old end of 2000 and a new end of 1990 keep the start,
  // because the span grew no further out.
  if (start + size <= std::max(high, old_end))
    return start;
  return clamped_start(start, size, area_low, area_high);
}

}  // namespace

bool shows_enough(const TRect& window, const MonitorLayout& layout) {
  if (layout.empty())
    return true;
  const std::int64_t whole = area_of(window);
  return std::any_of(layout.begin(), layout.end(), [&](const Monitor& monitor) {
    // Multiplying by 4 compares against a quarter of the area without rounding. A window of zero
    // area counts as shown.
    return area_of(overlap(window, monitor.bounds)) * 4 >= whole;
  });
}

TRect main_work_area(const MonitorLayout& layout) {
  if (layout.empty())
    return {};
  for (const Monitor& monitor : layout) {
    if (monitor.primary)
      return monitor.work_area;
  }
  for (const Monitor& monitor : layout) {
    // When no monitor is marked primary, the one containing the desktop origin serves.
    if (contains(monitor.bounds, 0, 0))
      return monitor.work_area;
  }
  return layout.front().work_area;
}

TPoint nearest_place_shown(const TRect& window, const MonitorLayout& layout) {
  if (layout.empty())
    return {window.Left, window.Top};
  // The result is clamped to the work area, not the bounds, so panels and docks stay uncovered.
  const TRect& area = nearest_monitor(window, layout).work_area;
  return {clamped_start(window.Left, window.Right - window.Left, area.Left, area.Right),
          clamped_start(window.Top, window.Bottom - window.Top, area.Top, area.Bottom)};
}

TPoint place_after_resize(const TRect& window, const TRect& resized, const MonitorLayout& layout) {
  if (layout.empty())
    return {resized.Left, resized.Top};
  // The monitor is chosen from the place before the resize, so growth is judged against the
  // monitor the window stood on.
  const Monitor& monitor = nearest_monitor(window, layout);
  const TRect& bounds = monitor.bounds;
  const TRect& area = monitor.work_area;
  return {start_kept_on(resized.Left, resized.Right - resized.Left, window.Right, bounds.Left,
                        bounds.Right, area.Left, area.Right),
          start_kept_on(resized.Top, resized.Bottom - resized.Top, window.Bottom, bounds.Top,
                        bounds.Bottom, area.Top, area.Bottom)};
}

}  // namespace vcl
