/*
 * Runs the platform message loop on FLTK and makes timers whose wall-clock waits FLTK watches as
 * readable descriptors. run_message_loop calls Fl::wait until quit_message_loop sets the shared
 * flag, calling rethrow_kept_exception after each wait. Termination signals and time-zone changes
 * are each registered with FLTK once per process. Registration happens when the loop first runs or
 * a timer is first made. A termination signal ends the current run of the loop.
 */
#include <FL/Fl.H>

#include "vcl/callback_guard.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"
#include "vcl/posix/termination_signals.h"
#include "vcl/posix/wall_clock_timer.h"

namespace vcl::platform {
namespace {

// Set by quit_message_loop and cleared when run_message_loop returns, so a later run waits again.
bool quit_requested = false;

// The wait on the wall clock (vcl/posix/wall_clock_timer.h), watched by FLTK's loop.
class FltkTimer final : public Timer {
 public:
  explicit FltkTimer(std::function<void()> on_fire) : wait_(std::move(on_fire)) {
    // FLTK hands &wait_ back to on_readable, so the destructor must remove the descriptor before
    // wait_ goes.
    Fl::add_fd(wait_.descriptor(), FL_READ, guarded<on_readable>(), &wait_);
  }
  ~FltkTimer() override { Fl::remove_fd(wait_.descriptor()); }
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

  void arm(int delay_ms) override { wait_.arm(delay_ms); }
  void disarm() override { wait_.disarm(); }

 private:
  static void on_readable(int, void* wait) {
    static_cast<posix::WallClockTimer*>(wait)->on_readable();
  }

  posix::WallClockTimer wait_;
};

void on_zone_change(int, void*) {
  posix::end_waits_for_zone_change();
}

void watch_local_zone() {
  // Only the first call registers the descriptor; later timers share that one watch.
  static bool watch_asked_for = false;
  if (watch_asked_for)
    return;
  watch_asked_for = true;
  // A negative descriptor means no zone watch is available, and nothing is registered.
  if (const int watch = posix::zone_change_descriptor(); watch >= 0)
    Fl::add_fd(watch, FL_READ, guarded<on_zone_change>(), nullptr);
}

void on_termination(int, void*) {
  posix::take_termination_signals();
  quit_message_loop();
}

void watch_termination() {
  static bool watch_asked_for = false;
  if (watch_asked_for)
    return;
  watch_asked_for = true;
  Fl::add_fd(posix::termination_descriptor(), FL_READ, guarded<on_termination>(), nullptr);
}

}  // namespace

// A quit ends this run of the loop only: a later run (a test's next program) starts afresh.
void run_message_loop() {
  watch_termination();
  while (!quit_requested) {
    Fl::wait();
    // Checked after every wait, so a failure kept during dispatch propagates from here.
    rethrow_kept_exception();
  }
  quit_requested = false;
}

void quit_message_loop() {
  quit_requested = true;
}

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  watch_local_zone();
  return std::make_unique<FltkTimer>(std::move(on_fire));
}

}  // namespace vcl::platform
