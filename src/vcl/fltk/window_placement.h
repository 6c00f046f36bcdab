#pragma once

namespace vcl::fltk {

// What the window system reports about where the clock's window stands.
enum class PlacementReport {
  // The window manager has mapped the window, at the place it chose.
  kMapped,
  // The window was moved or its frame was, by the manager or by the user through it.
  kConfigured,
  // The window went into another parent: a new manager's frame, or the root when the manager left.
  kReparented,
};

struct PlacementAnswer {
  // Left and Top take the reported place.
  bool follow = false;
  // The window asks once more for the place it was to be shown at.
  bool ask_again = false;
};

// A manager may put a window elsewhere than it asked on mapping it (some shift it by their
// decorations, some keep windows off the screen's top edge); the window asks once more, and
// stands where the manager then lets it stand. A reparent is no move of its own: its coordinates
// are those of a frame that is just being made or torn down.
PlacementAnswer answer_placement(PlacementReport report, int reported_left, int reported_top,
                                 int left, int top);

}  // namespace vcl::fltk
