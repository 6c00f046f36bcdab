#pragma once

#include <cstdint>
#include <vector>

#include "vcl/types.h"

namespace vcl {

// Where a compositor counts the pointer's surface coordinates from while a button holds the
// pointer on a surface that moves: from where the surface stood at the press (sway), or from where
// it stands now (the core protocol's reading, and KWin's).
enum class SurfaceOrigin { kWherePressed, kWhereStanding };

// One drag of a window by the pointer, in the desktop's logical pixels: the window stands at its
// place at the press plus the pointer's travel since the press. The travel comes from the
// pointer's own motion where the compositor reports it, which counts the hand's way whatever the
// surface does; else from the surface coordinates of its events, read from the origin the
// compositor counts them from. Event times are the compositor's milliseconds, which wrap at 2^32.
class DragTravel {
 public:
  // `press_x`, `press_y`: the pointer's surface point at the press; `start`: the window's place.
  DragTravel(TPoint start, double press_x, double press_y, SurfaceOrigin assumed_origin);

  // The pointer's own motion made at `time_ms`. Once some has come, it alone moves the window: a
  // device that jumps to its places (a tablet) gives none, a mouse gives it for every step.
  void stepped(std::uint32_t time_ms, double dx, double dy);

  // The pointer reported at surface point x, y at `time_ms`.
  void pointed(std::uint32_t time_ms, double x, double y);

  TPoint place() const { return place_; }

  // The origin the drag's events showed the compositor counts from, where a drag by steps showed
  // it; else the one assumed.
  SurfaceOrigin origin() const { return origin_; }

 private:
  struct Travelled {
    std::uint32_t time_ms;
    double x;
    double y;
  };

  void learn_origin(std::uint32_t time_ms, double x, double y);

  TPoint start_;
  double press_x_;
  double press_y_;
  SurfaceOrigin origin_;
  bool origin_shown_ = false;
  TPoint place_;
  // The travel the steps had made after each of them, oldest first: those reports may still ask
  // for.
  std::vector<Travelled> steps_;
};

}  // namespace vcl
