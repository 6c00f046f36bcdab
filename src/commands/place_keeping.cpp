#include "app/unit1.h"
#include "settings/settings_table.h"
#include "vcl/monitors.h"

using namespace vcl;

// Saved once per drag, at its end, as the file is written whole for any change the user makes.
// A drop that leaves too little of the clock to take hold of again is no place to keep: it takes
// the place a start would give it.
void TForm1::save_dropped_place() {
  keep_place_shown(*this);
  if (Left() != press_place_.x || Top() != press_place_.y)
    SaveConfig();
}

// Nothing is written here: the new place reaches the file with the next save, as any move does.
void TForm1::keep_on_monitors() {
  const TRect window = desktop_bounds();
  const MonitorLayout layout = Screen->monitors();
  if (shows_enough(window, layout))
    return;
  const TPoint place = nearest_place_shown(window, layout);
  SetLeft(place.x);
  SetTop(place.y);
}

// Left to itself the clock grows to the right and downwards; at a monitor's right or bottom edge
// that would put part of it out of sight, or leave a window manager to move it where it likes.
void TForm1::resize_on_monitor(int side) {
  const TPoint place =
      place_after_resize(desktop_bounds(), desktop_bounds(side, side), Screen->monitors());
  SetBounds(place.x, place.y, side, side);
}
