#include "vcl/wayland/pointer_motion.h"

#include <gdk/gdkwayland.h>

#include <cstring>

#include "relative-pointer-unstable-v1-client-protocol.h"
#include "vcl/guarded_callback.h"

namespace vcl::wayland {
namespace {

// Bound once, on a queue of its own so that finding it dispatches none of GDK's events; the
// manager then joins the queue GDK dispatches, and so do the pointers made from it.
void on_global(void* found, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0) {
    *static_cast<zwp_relative_pointer_manager_v1**>(found) =
        static_cast<zwp_relative_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_relative_pointer_manager_v1_interface, 1));
  }
}

void on_global_removed(void*, wl_registry*, uint32_t) {}

zwp_relative_pointer_manager_v1* relative_pointer_manager() {
  static zwp_relative_pointer_manager_v1* manager = [] {
    wl_display* display = gdk_wayland_display_get_wl_display(gdk_display_get_default());
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* registry_wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(registry_wrapper), queue);
    wl_registry* registry = wl_display_get_registry(registry_wrapper);
    wl_proxy_wrapper_destroy(registry_wrapper);
    zwp_relative_pointer_manager_v1* found = nullptr;
    static const wl_registry_listener listener{guarded<on_global>, guarded<on_global_removed>};
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    if (found != nullptr)
      wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(found), nullptr);
    wl_event_queue_destroy(queue);
    return found;
  }();
  return manager;
}

wl_pointer* seat_pointer() {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  GdkDevice* pointer = seat == nullptr ? nullptr : gdk_seat_get_pointer(seat);
  return pointer == nullptr ? nullptr : gdk_wayland_device_get_wl_pointer(pointer);
}

constexpr std::size_t kStepsKept = 64;

}  // namespace

PointerMotion* PointerMotion::of_seat() {
  static PointerMotion* motion = [] {
    return relative_pointer_manager() == nullptr || seat_pointer() == nullptr ? nullptr
                                                                              : new PointerMotion();
  }();
  return motion;
}

// The accelerated motion is the one the cursor makes on the screen. Kept for the whole run: the
// compositor reports motion only while the pointer is over one of our surfaces.
PointerMotion::PointerMotion()
    : pointer_(zwp_relative_pointer_manager_v1_get_relative_pointer(relative_pointer_manager(),
                                                                    seat_pointer())) {
  static const zwp_relative_pointer_v1_listener listener{guarded<on_relative_motion>};
  zwp_relative_pointer_v1_add_listener(pointer_, &listener, this);
}

void PointerMotion::on_relative_motion(void* motion, zwp_relative_pointer_v1*,
                                       std::uint32_t time_high, std::uint32_t time_low,
                                       std::int32_t dx, std::int32_t dy, std::int32_t,
                                       std::int32_t) {
  const std::uint64_t time_us = std::uint64_t{time_high} << 32 | time_low;
  static_cast<PointerMotion*>(motion)->moved(
      {time_us, wl_fixed_to_double(dx), wl_fixed_to_double(dy)});
}

void PointerMotion::moved(const Step& step) {
  recent_.push_back(step);
  if (recent_.size() > kStepsKept)
    recent_.pop_front();
  if (on_motion_)
    on_motion_(step.dx, step.dy);
}

// Event times are milliseconds that wrap at 2^32, so only the low bits of the steps' times count.
void PointerMotion::follow_from(std::uint32_t press_time_ms, OnMotion on_motion) {
  on_motion_ = std::move(on_motion);
  double dx = 0;
  double dy = 0;
  for (const Step& step : recent_) {
    const auto step_ms = static_cast<std::uint32_t>(step.time_us / 1000);
    if (static_cast<std::int32_t>(step_ms - press_time_ms) >= 0) {
      dx += step.dx;
      dy += step.dy;
    }
  }
  if (dx != 0 || dy != 0)
    on_motion_(dx, dy);
}

}  // namespace vcl::wayland
