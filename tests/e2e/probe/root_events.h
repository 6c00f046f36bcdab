#pragma once

#include "x_display.h"

namespace probe {

// Reports, as they happen, what the root window's children go through and which window the
// manager calls active, one event a line, flushed at once:
//   ready                          the watch is on; everything after this is seen
//   create ID X Y W H              a top-level window was made, at that place and size
//   configure ID X Y W H           a top-level window was moved or resized
//   reparent ID PARENT X Y         a window left the root or came to it (a manager's frame)
//   map ID                         a top-level window was mapped
//   active ID                      _NET_ACTIVE_WINDOW changed (0x0 for none)
// Runs until it is ended.
void watch_root_events(const XDisplay& display);

}  // namespace probe
