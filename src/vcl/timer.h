#pragma once

#include <cstdint>
#include <memory>

#include "vcl/component.h"
#include "vcl/forms.h"

namespace vcl {

namespace platform {
class Timer;
}  // namespace platform

// A periodic timer whose ticks arrive through the message loop. A tick that is still running
// when the next one falls due (inside a modal loop of its own) makes that one wait its turn.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  int Interval() const { return interval_ms_; }
  void SetInterval(int interval_ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A timer of whole seconds fires a few milliseconds after the wall clock's whole seconds
  // instead of running free, so what it shows changes on time and never skips a second.
  bool wall_clock_aligned() const { return wall_clock_aligned_; }
  void set_wall_clock_aligned(bool aligned);
  // An aligned timer whose next ticks would change nothing lets them fall away: the next tick
  // comes just after the next whole multiple of `period_ms` on the wall clock.
  void skip_until_wall_clock_multiple(int period_ms);
  // Ends such a skip: the next tick comes at the interval, as if none had been skipped.
  void resume() { rearm(); }

  TNotifyEvent OnTimer;

 private:
  void fire();
  void rearm();

  std::unique_ptr<platform::Timer> timer_;
  int interval_ms_ = 1000;
  bool enabled_ = true;
  bool firing_ = false;
  bool wall_clock_aligned_ = false;
};

// How long to wait from `time_of_day_ms` until shortly after the first whole multiple of
// `interval_ms` on the wall clock that lies at least `minimum_wait_ms` ahead.
int wall_clock_aligned_delay(std::int32_t time_of_day_ms, int interval_ms, int minimum_wait_ms);

}  // namespace vcl
