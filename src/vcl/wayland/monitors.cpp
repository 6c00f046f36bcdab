#include <gtk/gtk.h>

#include <functional>
#include <utility>

#include "vcl/callback_guard.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::wayland {
namespace {

TRect rect_of(const GdkRectangle& area) {
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

std::function<void()>& layout_watcher() {
  static std::function<void()> watcher;
  return watcher;
}

void on_layout_changed() {
  if (layout_watcher())
    call_guarded(layout_watcher());
}

void on_monitor_property(GObject*, GParamSpec*, gpointer) {
  on_layout_changed();
}

// An output's place or mode can change without it coming or going: each one is followed too.
void follow_monitor(GdkMonitor* monitor) {
  g_signal_connect(monitor, "notify::geometry", G_CALLBACK(guarded<on_monitor_property>()),
                   nullptr);
  g_signal_connect(monitor, "notify::workarea", G_CALLBACK(guarded<on_monitor_property>()),
                   nullptr);
}

void on_monitor_added(GdkDisplay*, GdkMonitor* monitor, gpointer) {
  follow_monitor(monitor);
  on_layout_changed();
}

void on_monitor_removed(GdkDisplay*, GdkMonitor*, gpointer) {
  on_layout_changed();
}

void listen_for_layout_changes() {
  GdkDisplay* display = gdk_display_get_default();
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    follow_monitor(gdk_display_get_monitor(display, i));
  g_signal_connect(display, "monitor-added", G_CALLBACK(guarded<on_monitor_added>()), nullptr);
  g_signal_connect(display, "monitor-removed", G_CALLBACK(guarded<on_monitor_removed>()), nullptr);
}

}  // namespace
}  // namespace vcl::wayland

namespace vcl::platform {

// Outputs in the desktop's logical coordinates, as xdg-output places them. Wayland tells a client
// nothing of the panels' exclusive zones, so each work area is its whole output.
MonitorLayout monitor_layout() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  MonitorLayout layout;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle bounds{};
    gdk_monitor_get_geometry(monitor, &bounds);
    GdkRectangle work_area{};
    gdk_monitor_get_workarea(monitor, &work_area);
    layout.push_back({.bounds = wayland::rect_of(bounds),
                      .work_area = wayland::rect_of(work_area),
                      .primary = monitor == primary});
  }
  return layout;
}

void watch_monitor_layout(std::function<void()> on_change) {
  static const bool listening = [] {
    wayland::listen_for_layout_changes();
    return true;
  }();
  static_cast<void>(listening);
  wayland::layout_watcher() = std::move(on_change);
}

}  // namespace vcl::platform
