/*
 * Lists the monitors and passes the system's layout-change notices to a single watcher.
 * `monitor_layout` adds each monitor's bounds, work area and primary flag. `watch_monitor_layout`
 * replaces any earlier watcher. `monitor_layout_changed` calls the watcher guarded, if one is set.
 */
#include "vcl/win32/monitors.h"

#include <functional>

#include "vcl/win32/callback_guard.h"
#include "vcl/win32/system_headers.h"

namespace vcl::win32 {
namespace {

std::function<void()>& layout_watcher() {
  // Empty until `watch_monitor_layout` sets it.
  static std::function<void()> watcher;
  return watcher;
}

vcl::TRect rect_of(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM layout) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor whose information cannot be read is left out; returning TRUE still goes on to the
  // next one.
  if (::GetMonitorInfoA(monitor, &info)) {
    // The pointer is to the local layout in `monitor_layout`, which lives until the enumeration
    // has returned.
    reinterpret_cast<vcl::MonitorLayout*>(layout)->push_back(
        {.bounds = rect_of(info.rcMonitor),
         .work_area = rect_of(info.rcWork),
         .primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

}  // namespace

void monitor_layout_changed() {
  // The check keeps an empty watcher from being called, which would throw `bad_function_call`.
  if (layout_watcher())
    call_guarded(layout_watcher());
}

}  // namespace vcl::win32

namespace vcl::platform {

MonitorLayout monitor_layout() {
  MonitorLayout layout;
  ::EnumDisplayMonitors(nullptr, nullptr, win32::add_monitor, reinterpret_cast<LPARAM>(&layout));
  return layout;
}

void watch_monitor_layout(std::function<void()> on_change) {
  win32::layout_watcher() = std::move(on_change);
}

}  // namespace vcl::platform
