#pragma once

#include <cstdint>
#include <deque>
#include <functional>

struct wl_pointer;
struct wl_seat;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

namespace vcl::wayland {

// The pointer's own motion, in the desktop's logical pixels, apart from any surface. A drag that
// moves its surface cannot take the pointer's place from surface coordinates: compositors differ
// in which place of the surface they count those from while a button is held (sway from where it
// stood at the press, others from where it stands now).
class PointerMotion {
 public:
  using OnMotion = std::function<void(std::uint32_t time_ms, double dx, double dy)>;

  // The seat pointer's motion, watched from the first call on, across pointers that come, go and
  // come back while the program runs; null where the compositor offers no relative-pointer
  // protocol (zwp_relative_pointer_manager_v1).
  static PointerMotion* of_seat();

  // Reports the motion made since the compositor's event time `press_time_ms`, and each motion
  // from now on, until stop. The motion reaches us before GTK hands out the press that came
  // ahead of it, so what followed the press is looked up by its time.
  void follow_from(std::uint32_t press_time_ms, OnMotion on_motion);
  void stop() { on_motion_ = nullptr; }

 private:
  struct Step {
    std::uint32_t time_ms;
    double dx;
    double dy;
  };

  PointerMotion(zwp_relative_pointer_manager_v1* manager, wl_seat* seat);
  // The seat's and the relative pointer's listeners; the fixed-point values are wl_fixed_t.
  static void on_seat_capabilities(void* motion, wl_seat*, std::uint32_t capabilities);
  static void on_seat_name(void* motion, wl_seat*, const char* name);
  static void on_relative_motion(void* motion, zwp_relative_pointer_v1*, std::uint32_t time_high,
                                 std::uint32_t time_low, std::int32_t dx, std::int32_t dy,
                                 std::int32_t, std::int32_t);
  void follow_seat(bool has_pointer);
  void moved(const Step& step);

  zwp_relative_pointer_manager_v1* manager_;
  wl_seat* seat_;
  // The seat's pointer, while it has one, and its motion.
  wl_pointer* seat_pointer_ = nullptr;
  zwp_relative_pointer_v1* pointer_ = nullptr;
  // The latest steps, for the press whose handling is still to come.
  std::deque<Step> recent_;
  OnMotion on_motion_;
};

}  // namespace vcl::wayland
