#include <FL/Fl.H>

#include "vcl/platform.h"

namespace vcl::platform {
namespace {

bool quit_requested = false;

class FltkTimer final : public Timer {
 public:
  explicit FltkTimer(std::function<void()> on_fire) : on_fire_(std::move(on_fire)) {}
  ~FltkTimer() override { Fl::remove_timeout(fire, this); }
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

  // Re-armed from its own tick, the next tick falls due one delay after this one was due, not
  // after it ran, so a periodic timer keeps its phase instead of slipping a little every time.
  void arm(int delay_ms) override {
    Fl::remove_timeout(fire, this);
    const double delay = delay_ms / 1000.0;
    if (in_own_tick_) {
      in_own_tick_ = false;
      Fl::repeat_timeout(delay, fire, this);
    } else {
      Fl::add_timeout(delay, fire, this);
    }
  }
  void disarm() override { Fl::remove_timeout(fire, this); }

 private:
  static void fire(void* timer) {
    auto* self = static_cast<FltkTimer*>(timer);
    self->in_own_tick_ = true;
    self->on_fire_();
    self->in_own_tick_ = false;
  }

  std::function<void()> on_fire_;
  bool in_own_tick_ = false;
};

}  // namespace

void run_message_loop() {
  while (!quit_requested)
    Fl::wait();
}

void quit_message_loop() {
  quit_requested = true;
}

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  return std::make_unique<FltkTimer>(std::move(on_fire));
}

}  // namespace vcl::platform
