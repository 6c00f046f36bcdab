/*
 * Watches the root window for changes to its direct children and to its own properties, and prints
 * one line per event of interest, flushing each one so a reader on a pipe sees it at once. The
 * ready line comes only after XSync, so the selection is already in force when the reader acts on
 * it. Other events are dropped, and the loop never returns.
 */
#include "root_events.h"

#include <cstdio>
#include <string>

namespace probe {
namespace {

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string geometry(int x, int y, int width, int height) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
         std::to_string(height);
}

}  // namespace

void watch_root_events(const XDisplay& display) {
  const Atom active = display.atom("_NET_ACTIVE_WINDOW");
  // SubstructureNotifyMask on the root brings the create, configure, reparent and map events of
  // its children. PropertyChangeMask brings changes to _NET_ACTIVE_WINDOW.
  XSelectInput(display.get(), display.root(), SubstructureNotifyMask | PropertyChangeMask);
  XSync(display.get(), False);
  report("ready");
  for (;;) {
    XEvent event;
    XNextEvent(display.get(), &event);
    switch (event.type) {
      case CreateNotify: {
        const auto& created = event.xcreatewindow;
        report("create " + format_window_id(created.window) + " " +
               geometry(created.x, created.y, created.width, created.height));
        break;
      }
      case ConfigureNotify: {
        const auto& configured = event.xconfigure;
        report("configure " + format_window_id(configured.window) + " " +
               geometry(configured.x, configured.y, configured.width, configured.height));
        break;
      }
      case ReparentNotify: {
        const auto& reparented = event.xreparent;
        report("reparent " + format_window_id(reparented.window) + " " +
               format_window_id(reparented.parent) + " " + std::to_string(reparented.x) + " " +
               std::to_string(reparented.y));
        break;
      }
      case MapNotify:
        report("map " + format_window_id(event.xmap.window));
        break;
      case PropertyNotify:
        // Any other root property change is ignored.
        if (event.xproperty.atom == active) {
          const auto windows = display.long_property(display.root(), "_NET_ACTIVE_WINDOW");
          // A missing or empty property is reported as None.
          report("active " + format_window_id(windows.empty() ? None : windows.front()));
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace probe
