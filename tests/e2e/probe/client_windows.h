#pragma once

#include <string>
#include <vector>

#include "x_display.h"

namespace probe {

struct ClientWindow {
  Window id = None;
  std::string map_state;  // "viewable", "unviewable" or "unmapped"
  bool override_redirect = false;
  Window transient_for = None;
  int x = 0;  // the window's origin in root coordinates
  int y = 0;
  int width = 0;
  int height = 0;
  std::string name;
};

// Every top-level client, mapped or not, bottom of the stack first. A reparenting window
// manager puts the client inside a frame; the client is the frame's descendant carrying WM_STATE.
// A top-level window without WM_STATE anywhere below it (never mapped, override-redirect) is a
// client of its own.
std::vector<ClientWindow> client_windows(const XDisplay& display);

}  // namespace probe
