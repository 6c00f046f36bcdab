#include "vcl/timer.h"

#include "rtl/time_of_day.h"
#include "vcl/application.h"
#include "vcl/platform/backend.h"

namespace vcl {
namespace {

// Late enough that the wall clock has surely turned, early enough that nobody sees the lag.
constexpr int kAlignmentMarginMs = 3;

}  // namespace

int wall_clock_aligned_delay(std::int32_t time_of_day_ms, int interval_ms, int minimum_wait_ms) {
  const std::int64_t earliest = std::int64_t{time_of_day_ms} + minimum_wait_ms;
  const std::int64_t boundary = (time_of_day_ms / interval_ms + 1) * std::int64_t{interval_ms};
  const std::int64_t steps_ahead =
      earliest <= boundary ? 0 : (earliest - boundary + interval_ms - 1) / interval_ms;
  return static_cast<int>(boundary + steps_ahead * interval_ms - time_of_day_ms) +
         kAlignmentMarginMs;
}

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), timer_(platform::create_timer([this] { fire(); })) {
  rearm();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int interval_ms) {
  interval_ms_ = interval_ms;
  rearm();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  rearm();
}

void TTimer::set_wall_clock_aligned(bool aligned) {
  wall_clock_aligned_ = aligned;
  // Even the first tick comes at the next whole second, however near: the window shows the
  // second it was made in, and a later first tick would move the hand on by two at once.
  rearm();
}

void TTimer::skip_until_wall_clock_multiple(int period_ms) {
  if (!enabled_ || !wall_clock_aligned_ || period_ms <= 0)
    return;
  timer_->arm(wall_clock_aligned_delay(rtl::time_of_day_ms(), period_ms, 0));
}

// A one-shot wait armed afresh at every tick: a tick that comes late, or a wall clock that
// jumps, never leads to a burst of ticks catching up.
void TTimer::rearm() {
  if (!enabled_ || interval_ms_ <= 0) {
    timer_->disarm();
    return;
  }
  const bool aligned = wall_clock_aligned_ && interval_ms_ % 1000 == 0;
  timer_->arm(aligned ? wall_clock_aligned_delay(rtl::time_of_day_ms(), interval_ms_, 0)
                      : interval_ms_);
}

// The wait is armed again before the handler runs, and inside its guard: a platform that refuses
// the timer is reported as a failing handler is. A tick that falls due while the handler is still
// running (its error box included) only arms the next one.
void TTimer::fire() {
  const bool already_firing = firing_;
  firing_ = true;
  run_handler([&] {
    rearm();
    if (!already_firing && OnTimer)
      OnTimer(this);
  });
  firing_ = already_firing;
}

}  // namespace vcl
