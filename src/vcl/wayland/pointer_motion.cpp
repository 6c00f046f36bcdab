#include "vcl/wayland/pointer_motion.h"

#include <gdk/gdkwayland.h>

#include <algorithm>
#include <cstring>

#include "relative-pointer-unstable-v1-client-protocol.h"
#include "vcl/guarded_callback.h"

namespace vcl::wayland {
namespace {

// The globals the motion needs, as the registry names them.
struct Globals {
  std::uint32_t manager_name = 0;
  std::uint32_t seat_name = 0;
  std::uint32_t seat_version = 0;
};

void on_global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0) {
    globals.manager_name = name;
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seat_name == 0) {
    globals.seat_name = name;
    globals.seat_version = version;
  }
}

void on_global_removed(void*, wl_registry*, uint32_t) {}

// Looked up on a queue of our own, so that finding them dispatches none of GDK's events.
Globals find_globals(wl_display* display, wl_event_queue* queue, wl_registry** registry) {
  auto* registry_wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(registry_wrapper), queue);
  *registry = wl_display_get_registry(registry_wrapper);
  wl_proxy_wrapper_destroy(registry_wrapper);
  Globals found;
  static const wl_registry_listener listener{guarded<on_global>(), guarded<on_global_removed>()};
  wl_registry_add_listener(*registry, &listener, &found);
  wl_display_roundtrip_queue(display, queue);
  return found;
}

// A proxy bound on our own queue joins the one GDK dispatches before any event can reach it.
template <typename Proxy>
Proxy* bound(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
             std::uint32_t version) {
  auto* proxy = static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(proxy), nullptr);
  return proxy;
}

constexpr std::size_t kStepsKept = 64;
// wl_pointer.release
constexpr std::uint32_t kSeatVersionWithRelease = 3;

}  // namespace

PointerMotion* PointerMotion::of_seat() {
  static PointerMotion* motion = [] {
    wl_display* display = gdk_wayland_display_get_wl_display(gdk_display_get_default());
    wl_event_queue* queue = wl_display_create_queue(display);
    wl_registry* registry = nullptr;
    const Globals globals = find_globals(display, queue, &registry);
    PointerMotion* found = nullptr;
    if (globals.manager_name != 0 && globals.seat_name != 0) {
      found = new PointerMotion(
          bound<zwp_relative_pointer_manager_v1>(registry, globals.manager_name,
                                                 zwp_relative_pointer_manager_v1_interface, 1),
          bound<wl_seat>(registry, globals.seat_name, wl_seat_interface,
                         std::min(globals.seat_version, kSeatVersionWithRelease)));
    }
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return found;
  }();
  return motion;
}

// Kept for the whole run: the compositor reports motion only while the pointer is over one of our
// surfaces, and what came just before a press is wanted at the press. The seat is our own: it
// tells of a pointer that comes, goes or comes back (a mouse plugged in after the start, unplugged
// and plugged back) before any event of the new pointer, so no motion of it is missed.
PointerMotion::PointerMotion(zwp_relative_pointer_manager_v1* manager, wl_seat* seat)
    : manager_(manager), seat_(seat) {
  static const wl_seat_listener listener{guarded<on_seat_capabilities>(), guarded<on_seat_name>()};
  wl_seat_add_listener(seat_, &listener, this);
}

void PointerMotion::on_seat_capabilities(void* motion, wl_seat*, std::uint32_t capabilities) {
  static_cast<PointerMotion*>(motion)->follow_seat(capabilities & WL_SEAT_CAPABILITY_POINTER);
}

void PointerMotion::on_seat_name(void*, wl_seat*, const char*) {}

// The accelerated motion is the one the cursor makes on the screen.
void PointerMotion::on_relative_motion(void* motion, zwp_relative_pointer_v1*,
                                       std::uint32_t time_high, std::uint32_t time_low,
                                       std::int32_t dx, std::int32_t dy, std::int32_t,
                                       std::int32_t) {
  // Microseconds; the compositor's other events count milliseconds of the same clock.
  const std::uint64_t time_us = std::uint64_t{time_high} << 32 | time_low;
  static_cast<PointerMotion*>(motion)->moved(
      {static_cast<std::uint32_t>(time_us / 1000), wl_fixed_to_double(dx), wl_fixed_to_double(dy)});
}

void PointerMotion::follow_seat(bool has_pointer) {
  if (has_pointer == (seat_pointer_ != nullptr))
    return;
  if (!has_pointer) {
    zwp_relative_pointer_v1_destroy(pointer_);
    if (wl_seat_get_version(seat_) >= kSeatVersionWithRelease)
      wl_pointer_release(seat_pointer_);
    else
      wl_pointer_destroy(seat_pointer_);
    pointer_ = nullptr;
    seat_pointer_ = nullptr;
    return;
  }
  static const zwp_relative_pointer_v1_listener listener{guarded<on_relative_motion>()};
  // The seat's events are GDK's to read; this pointer is only what the motion is asked for on.
  seat_pointer_ = wl_seat_get_pointer(seat_);
  pointer_ = zwp_relative_pointer_manager_v1_get_relative_pointer(manager_, seat_pointer_);
  zwp_relative_pointer_v1_add_listener(pointer_, &listener, this);
}

void PointerMotion::moved(const Step& step) {
  recent_.push_back(step);
  if (recent_.size() > kStepsKept)
    recent_.pop_front();
  if (on_motion_)
    on_motion_(step.time_ms, step.dx, step.dy);
}

// Event times are milliseconds that wrap at 2^32.
void PointerMotion::follow_from(std::uint32_t press_time_ms, OnMotion on_motion) {
  on_motion_ = std::move(on_motion);
  for (const Step& step : recent_) {
    if (static_cast<std::int32_t>(step.time_ms - press_time_ms) >= 0)
      on_motion_(step.time_ms, step.dx, step.dy);
  }
}

}  // namespace vcl::wayland
