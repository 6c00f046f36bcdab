#pragma once

#include <ctime>
#include <functional>

// The timers of the Linux desktop backends, apart from the loop that watches them.
namespace vcl::posix {

// A one-shot wait on the real-time clock for an absolute moment, so the kernel ends the wait early
// when the clock is set (TFD_TIMER_CANCEL_ON_SET) and at once when a resume from sleep finds the
// moment passed; a toolkit's own timeouts would run on for their full length in either case. A
// backend's loop watches descriptor() and calls on_readable when it can be read.
class WallClockTimer {
 public:
  // Throws BackendError when the system has no timer to give.
  explicit WallClockTimer(std::function<void()> on_fire);
  ~WallClockTimer();
  WallClockTimer(const WallClockTimer&) = delete;
  WallClockTimer& operator=(const WallClockTimer&) = delete;

  int descriptor() const { return fd_; }
  // Fires once, delay_ms from now; arming again replaces the pending wait.
  void arm(int delay_ms);
  void disarm();
  // An expiry, or a set of the clock while waiting, ends the wait: the timer fires. The loop's
  // watch calls it through vcl/guarded_callback.h, as every callback of the layer.
  void on_readable();

 private:
  bool armed() const { return armed_; }
  void fire_early() noexcept;
  void set(const ::itimerspec& due, int flags);
  friend void end_waits_for_zone_change();

  std::function<void()> on_fire_;
  int fd_;
  bool armed_ = false;
};

// The descriptor that turns readable when the local time zone changes, watched from the first
// call on; -1 where it cannot be watched. The loop calls end_waits_for_zone_change when it can be
// read.
int zone_change_descriptor();

// A new zone moves the wall clock's local time as a set of the clock does, but the kernel ends no
// wait for it: every pending wait ends here, so whoever waits for a whole minute looks at once.
// The loop's watch calls it through vcl/guarded_callback.h; each timer's early end is guarded on
// its own, so one that fails keeps no other from firing.
void end_waits_for_zone_change();

}  // namespace vcl::posix
