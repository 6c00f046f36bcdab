/*
 * Collects, as text lines, what a client has told window managers about one window, in a fixed
 * order: WM_HINTS input and group, client leader, transient-for, window types, then normal hints.
 * Each fact is appended only when its property or flag is set, so a missing fact is a missing
 * line.
 */
#include "window_hints.h"

#include <X11/Xutil.h>

namespace probe {
namespace {

void add_wm_hints(const XDisplay& display, Window window, std::vector<std::string>& lines) {
  XWMHints* hints = XGetWMHints(display.get(), window);
  if (hints == nullptr)
    return;
  // Only fields whose flag is set hold meaning; the rest are ignored.
  if (hints->flags & InputHint)
    lines.push_back("input " + std::to_string(hints->input ? 1 : 0));
  if (hints->flags & WindowGroupHint)
    lines.push_back("group " + format_window_id(hints->window_group));
  // Freed only after every field has been read.
  XFree(hints);
}

void add_normal_hints(const XDisplay& display, Window window, std::vector<std::string>& lines) {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display.get(), window, &hints, &supplied))
    return;
  // USPosition wins when both flags are set, so the line then reads "user".
  if (hints.flags & (USPosition | PPosition)) {
    lines.push_back(std::string("position ") + (hints.flags & USPosition ? "user " : "program ") +
                    std::to_string(hints.x) + " " + std::to_string(hints.y));
  }
  if (hints.flags & (USSize | PSize)) {
    lines.push_back(std::string("size ") + (hints.flags & USSize ? "user " : "program ") +
                    std::to_string(hints.width) + " " + std::to_string(hints.height));
  }
  // Both limits must be flagged and equal: min 200x100 with max 200x100 gives "fixed 200 100".
  if ((hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
      hints.min_height == hints.max_height) {
    lines.push_back("fixed " + std::to_string(hints.min_width) + " " +
                    std::to_string(hints.min_height));
  }
}

}  // namespace

std::vector<std::string> window_hints(const XDisplay& display, Window window) {
  std::vector<std::string> lines;
  add_wm_hints(display, window, lines);
  for (unsigned long leader : display.long_property(window, "WM_CLIENT_LEADER"))
    lines.push_back("client_leader " + format_window_id(leader));
  Window transient_for = None;
  // A zero return means WM_TRANSIENT_FOR is unset, so no line is written.
  if (XGetTransientForHint(display.get(), window, &transient_for))
    lines.push_back("transient_for " + format_window_id(transient_for));
  const auto types = display.long_property(window, "_NET_WM_WINDOW_TYPE");
  if (!types.empty()) {
    std::string line = "type";
    for (unsigned long type : types)
      line += " " + display.atom_name(static_cast<Atom>(type));
    lines.push_back(line);
  }
  add_normal_hints(display, window, lines);
  return lines;
}

}  // namespace probe
