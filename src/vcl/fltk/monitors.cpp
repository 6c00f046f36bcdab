/*
 * Builds the monitor list for the platform layer, each monitor with its bounds, a work area and
 * whether it is primary. monitor_layout prefers RandR 1.5 monitors, falls back to FLTK's screens
 * when that gives none, then narrows each monitor to the window manager's work area for the
 * current desktop. watch_monitor_layout adds root-window selections once and installs a system
 * handler that calls the single stored watcher when the RandR configuration or the work-area or
 * current-desktop property changes; each call replaces the watcher.
 */
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "vcl/callback_guard.h"
#include "vcl/fltk/x_display.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::fltk {
namespace {

// RandR 1.5 names monitors as the desktop sees them (one per output, or as `xrandr --setmonitor`
// joins or splits them) and says which is primary; older servers leave FLTK's Xinerama screens.
struct RandrSupport {
  bool present = false;
  bool has_monitors = false;
  int event_base = 0;
};

const RandrSupport& randr() {
  // Queried once and kept for the process; without the extension both flags stay false.
  static const RandrSupport support = [] {
    RandrSupport found;
    int error_base = 0;
    if (!XRRQueryExtension(display(), &found.event_base, &error_base))
      return found;
    found.present = true;
    int major = 0;
    int minor = 0;
    if (XRRQueryVersion(display(), &major, &minor))
      found.has_monitors = major > 1 || (major == 1 && minor >= 5);
    return found;
  }();
  return support;
}

TRect rect_of(int left, int top, int width, int height) {
  // Right and bottom lie one past the last pixel: left 1920 with width 1280 gives right 3200.
  return {left, top, left + width, top + height};
}

MonitorLayout randr_monitors() {
  int count = 0;
  // True asks for the active monitors only; the list may come back null with a count of zero,
  // hence the null check below.
  XRRMonitorInfo* infos = XRRGetMonitors(display(), root_window(), True, &count);
  MonitorLayout layout;
  for (int i = 0; i < count; ++i) {
    const TRect bounds = rect_of(infos[i].x, infos[i].y, infos[i].width, infos[i].height);
    // The work area starts as the whole monitor; monitor_layout narrows it afterwards.
    layout.push_back({.bounds = bounds, .work_area = bounds, .primary = infos[i].primary != 0});
  }
  if (infos != nullptr)
    XRRFreeMonitors(infos);
  return layout;
}

// Xinerama lists the primary monitor first.
MonitorLayout fltk_screens() {
  Fl::call_screen_init();
  MonitorLayout layout;
  for (int i = 0; i < Fl::screen_count(); ++i) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Fl::screen_xywh(left, top, width, height, i);
    const TRect bounds = rect_of(left, top, width, height);
    layout.push_back({.bounds = bounds, .work_area = bounds, .primary = i == 0});
  }
  return layout;
}

// The manager's work area for the current desktop, across all monitors: what its panels leave.
std::optional<TRect> desktop_work_area() {
  XErrorTrap trap;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // Desktop 0 is used when the property is missing or malformed.
  long desktop = 0;
  if (XGetWindowProperty(display(), root_window(), atom("_NET_CURRENT_DESKTOP"), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1)
      desktop = reinterpret_cast<long*>(data)[0];
    XFree(data);
  }
  data = nullptr;
  std::optional<TRect> area;
  // The property holds four cardinals per desktop and the offset counts 32-bit units, so desktop 2
  // reads items 8 to 11.
  if (XGetWindowProperty(display(), root_window(), atom("_NET_WORKAREA"), desktop * 4, 4, False,
                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 4) {
      const long* values = reinterpret_cast<long*>(data);
      area = rect_of(static_cast<int>(values[0]), static_cast<int>(values[1]),
                     static_cast<int>(values[2]), static_cast<int>(values[3]));
    }
    XFree(data);
  }
  return area;
}

// Where the manager's area leaves nothing of a monitor, it says nothing of that monitor's panels:
// the monitor keeps all of itself.
TRect work_area_on(const TRect& bounds, const std::optional<TRect>& desktop_area) {
  if (!desktop_area)
    return bounds;
  // The intersection of the two rectangles: a monitor from top 0 under an area starting at top 32
  // keeps top 32.
  const TRect part{
      std::max(bounds.Left, desktop_area->Left), std::max(bounds.Top, desktop_area->Top),
      std::min(bounds.Right, desktop_area->Right), std::min(bounds.Bottom, desktop_area->Bottom)};
  if (part.Right <= part.Left || part.Bottom <= part.Top)
    return bounds;
  return part;
}

std::function<void()>& layout_watcher() {
  static std::function<void()> watcher;
  return watcher;
}

int on_system_event(void* event, void*) {
  const auto* x_event = static_cast<XEvent*>(event);
  const RandrSupport& support = randr();
  bool layout_changed = false;
  // RandR events are numbered from the extension's event base, which differs between servers.
  if (support.present && (x_event->type == support.event_base + RRScreenChangeNotify ||
                          x_event->type == support.event_base + RRNotify)) {
    // Refreshes the screen size Xlib keeps, so later queries see the new layout.
    XRRUpdateConfiguration(const_cast<XEvent*>(x_event));
    layout_changed = true;
  } else if (x_event->type == PropertyNotify && x_event->xproperty.window == root_window() &&
             (x_event->xproperty.atom == atom("_NET_WORKAREA") ||
              x_event->xproperty.atom == atom("_NET_CURRENT_DESKTOP"))) {
    layout_changed = true;
  }
  if (layout_changed && layout_watcher())
    call_guarded(layout_watcher());
  // Always 0, so FLTK and other handlers still get the event.
  return 0;
}

// FLTK has selected events on the root window already: ours are added to them.
void listen_for_layout_changes() {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display(), root_window(), &attributes);
  // The existing mask is kept; selecting only PropertyChangeMask would drop FLTK's own selections.
  XSelectInput(display(), root_window(), attributes.your_event_mask | PropertyChangeMask);
  if (randr().present) {
    XRRSelectInput(display(), root_window(),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  }
  Fl::add_system_handler(guarded<on_system_event>(), nullptr);
}

}  // namespace
}  // namespace vcl::fltk

namespace vcl::platform {

MonitorLayout monitor_layout() {
  MonitorLayout layout;
  if (fltk::randr().has_monitors)
    layout = fltk::randr_monitors();
  // Also covers RandR 1.5 servers that report no active monitors.
  if (layout.empty())
    layout = fltk::fltk_screens();
  const std::optional<TRect> desktop_area = fltk::desktop_work_area();
  for (Monitor& monitor : layout)
    monitor.work_area = fltk::work_area_on(monitor.bounds, desktop_area);
  return layout;
}

void watch_monitor_layout(std::function<void()> on_change) {
  // The static initialiser makes the selections and the handler be added only once however often
  // this is called.
  static const bool listening = [] {
    fltk::listen_for_layout_changes();
    return true;
  }();
  static_cast<void>(listening);
  // Replaces any earlier watcher; the handler stays and calls whichever one is stored now.
  fltk::layout_watcher() = std::move(on_change);
}

}  // namespace vcl::platform
