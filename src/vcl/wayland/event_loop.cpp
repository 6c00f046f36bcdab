#include <glib-unix.h>
#include <glib.h>

#include "vcl/callback_guard.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"
#include "vcl/posix/termination_signals.h"
#include "vcl/posix/wall_clock_timer.h"

namespace vcl::platform {
namespace {

bool quit_requested = false;

// The wait on the wall clock (vcl/posix/wall_clock_timer.h), watched by GLib's loop; GLib's own
// timeouts run on the monotonic clock and would miss a set of the clock or a resume from sleep.
class GlibTimer final : public Timer {
 public:
  explicit GlibTimer(std::function<void()> on_fire)
      : wait_(std::move(on_fire)),
        source_(g_unix_fd_add(wait_.descriptor(), G_IO_IN,
                              guarded<on_readable, G_SOURCE_CONTINUE>(), &wait_)) {}
  ~GlibTimer() override { g_source_remove(source_); }
  GlibTimer(const GlibTimer&) = delete;
  GlibTimer& operator=(const GlibTimer&) = delete;

  void arm(int delay_ms) override { wait_.arm(delay_ms); }
  void disarm() override { wait_.disarm(); }

 private:
  static gboolean on_readable(int, GIOCondition, gpointer wait) {
    static_cast<posix::WallClockTimer*>(wait)->on_readable();
    return G_SOURCE_CONTINUE;
  }

  posix::WallClockTimer wait_;
  guint source_;
};

gboolean on_zone_change(int, GIOCondition, gpointer) {
  posix::end_waits_for_zone_change();
  return G_SOURCE_CONTINUE;
}

void watch_local_zone() {
  static bool watch_asked_for = false;
  if (watch_asked_for)
    return;
  watch_asked_for = true;
  if (const int watch = posix::zone_change_descriptor(); watch >= 0)
    g_unix_fd_add(watch, G_IO_IN, guarded<on_zone_change, G_SOURCE_CONTINUE>(), nullptr);
}

gboolean on_termination(int, GIOCondition, gpointer) {
  posix::take_termination_signals();
  quit_message_loop();
  return G_SOURCE_CONTINUE;
}

void watch_termination() {
  static bool watch_asked_for = false;
  if (watch_asked_for)
    return;
  watch_asked_for = true;
  g_unix_fd_add(posix::termination_descriptor(), G_IO_IN,
                guarded<on_termination, G_SOURCE_CONTINUE>(), nullptr);
}

}  // namespace

// A quit ends this run of the loop only. Nested loops (a menu, a dialog) dispatch the same
// callbacks; what they keep is thrown here once they are done.
void run_message_loop() {
  watch_termination();
  while (!quit_requested) {
    g_main_context_iteration(nullptr, TRUE);
    rethrow_kept_exception();
  }
  quit_requested = false;
}

// Wakes a loop blocked in its wait, so it sees the request at once.
void quit_message_loop() {
  quit_requested = true;
  g_main_context_wakeup(nullptr);
}

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  watch_local_zone();
  return std::make_unique<GlibTimer>(std::move(on_fire));
}

}  // namespace vcl::platform
