#pragma once

#include <memory>

#include "vcl/component.h"
#include "vcl/forms.h"
#include "vcl/platform.h"

namespace vcl {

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

  TNotifyEvent OnTimer;

 private:
  void Fire();
  void Rearm();

  std::unique_ptr<platform::Timer> timer_;
  int interval_ms_ = 1000;
  bool enabled_ = true;
  bool firing_ = false;
};

}  // namespace vcl
