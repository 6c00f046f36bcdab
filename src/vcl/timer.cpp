#include "vcl/timer.h"

#include "vcl/application.h"

namespace vcl {

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), timer_(platform::create_timer([this] { Fire(); })) {
  Rearm();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int interval_ms) {
  interval_ms_ = interval_ms;
  Rearm();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Rearm();
}

void TTimer::Rearm() {
  if (enabled_ && interval_ms_ > 0) {
    timer_->arm(interval_ms_);
  } else {
    timer_->disarm();
  }
}

void TTimer::Fire() {
  Rearm();
  if (firing_)
    return;
  firing_ = true;
  RunHandler([&] {
    if (OnTimer)
      OnTimer(this);
  });
  firing_ = false;
}

}  // namespace vcl
