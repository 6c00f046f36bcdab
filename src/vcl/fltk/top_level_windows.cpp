#include "vcl/fltk/top_level_windows.h"

#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

// Frames nest the client at most a level or two down; looking further finds nothing but the
// insides of other programs' windows.
constexpr int kFrameDepth = 3;

std::vector<Window> children_of(Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display(), window, &root, &parent, &children, &count) == 0)
    return {};
  std::vector<Window> result(children, children + count);
  if (children != nullptr)
    XFree(children);
  return result;
}

Window client_inside(Window frame, Atom wm_state, int depth) {
  if (has_property(frame, wm_state))
    return frame;
  if (depth == 0)
    return None;
  for (const Window child : children_of(frame)) {
    const Window client = client_inside(child, wm_state, depth - 1);
    if (client != None)
      return client;
  }
  return None;
}

}  // namespace

std::vector<Window> top_level_windows() {
  XErrorTrap trap;
  const Atom wm_state = atom("WM_STATE");
  const std::vector<Window> stacked = children_of(root_window());
  std::vector<Window> windows;
  windows.reserve(stacked.size());
  // The server lists the root's children bottom first.
  for (auto child = stacked.rbegin(); child != stacked.rend(); ++child) {
    const Window client = client_inside(*child, wm_state, kFrameDepth);
    windows.push_back(client != None ? client : *child);
  }
  return windows;
}

}  // namespace vcl::fltk
