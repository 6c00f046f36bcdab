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

  // The delay counts from now: the layer's timer works out each wait from the wall clock itself.
  void arm(int delay_ms) override {
    Fl::remove_timeout(fire, this);
    Fl::add_timeout(delay_ms / 1000.0, fire, this);
  }
  void disarm() override { Fl::remove_timeout(fire, this); }

 private:
  static void fire(void* timer) { static_cast<FltkTimer*>(timer)->on_fire_(); }

  std::function<void()> on_fire_;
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
