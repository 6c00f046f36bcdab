#include <glib-unix.h>
#include <gtk/gtk.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "rtl/os/posix/local_zone.h"
#include "vcl/callback_guard.h"
#include "vcl/platform/backend.h"
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"

namespace vcl::platform {
namespace {

bool quit_requested = false;

class GlibTimer;
std::vector<GlibTimer*> live_timers;

[[noreturn]] void fail(const char* call, int error_number) {
  throw BackendError(std::string("The timer failed (") + call +
                     "): " + std::strerror(error_number));
}

// An injected timer fault fails the call as a system out of timers would.
template <typename Call>
int unless_faulted(Call call) {
  if (take_backend_fault(BackendStep::kTimer)) {
    errno = ENOMEM;
    return -1;
  }
  return call();
}

// Waits on the real-time clock for an absolute moment, so the kernel ends the wait early when the
// clock is set (TFD_TIMER_CANCEL_ON_SET) and at once when a resume from sleep finds the moment
// passed; GLib's own timeouts run on the monotonic clock and would miss both.
class GlibTimer final : public Timer {
 public:
  explicit GlibTimer(std::function<void()> on_fire)
      : on_fire_(std::move(on_fire)), fd_(unless_faulted([] {
          return timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        })) {
    if (fd_ < 0)
      fail("timerfd_create", errno);
    source_ = g_unix_fd_add(fd_, G_IO_IN, on_readable, this);
    live_timers.push_back(this);
  }
  ~GlibTimer() override {
    std::erase(live_timers, this);
    g_source_remove(source_);
    close(fd_);
  }
  GlibTimer(const GlibTimer&) = delete;
  GlibTimer& operator=(const GlibTimer&) = delete;

  void arm(int delay_ms) override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t due_ns =
        std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec + std::int64_t{delay_ms} * 1'000'000;
    itimerspec due{};
    due.it_value.tv_sec = static_cast<time_t>(due_ns / 1'000'000'000);
    due.it_value.tv_nsec = static_cast<long>(due_ns % 1'000'000'000);
    set(due, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
    armed_ = true;
  }
  void disarm() override {
    set(itimerspec{}, 0);
    armed_ = false;
  }
  bool armed() const { return armed_; }

  // Ends the pending wait now, as a set of the clock does.
  void fire_early() {
    disarm();
    call_guarded(on_fire_);
  }

 private:
  void set(const itimerspec& due, int flags) {
    if (unless_faulted([&] { return timerfd_settime(fd_, flags, &due, nullptr); }) != 0)
      fail("timerfd_settime", errno);
  }

  // An expiry reads as its count; a clock set while waiting reads as ECANCELED and ends the wait
  // all the same.
  static gboolean on_readable(int, GIOCondition, gpointer data) {
    auto* timer = static_cast<GlibTimer*>(data);
    std::uint64_t expirations = 0;
    if (read(timer->fd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
      return G_SOURCE_CONTINUE;
    timer->armed_ = false;
    call_guarded(timer->on_fire_);
    return G_SOURCE_CONTINUE;
  }

  std::function<void()> on_fire_;
  int fd_;
  guint source_ = 0;
  bool armed_ = false;
};

// A new zone moves the wall clock's local time as a set of the clock does, but the kernel ends no
// wait for it: every pending wait ends here. A handler may destroy other timers, so each is looked
// up again before it fires.
gboolean on_zone_change(int, GIOCondition, gpointer) {
  if (!rtl::os::take_local_zone_change())
    return G_SOURCE_CONTINUE;
  std::vector<GlibTimer*> armed;
  for (GlibTimer* timer : live_timers) {
    if (timer->armed())
      armed.push_back(timer);
  }
  for (GlibTimer* timer : armed) {
    if (std::find(live_timers.begin(), live_timers.end(), timer) != live_timers.end() &&
        timer->armed())
      timer->fire_early();
  }
  return G_SOURCE_CONTINUE;
}

void watch_local_zone() {
  static bool watch_asked_for = false;
  if (watch_asked_for)
    return;
  watch_asked_for = true;
  if (const int watch = rtl::os::local_zone_watch(); watch >= 0)
    g_unix_fd_add(watch, G_IO_IN, on_zone_change, nullptr);
}

}  // namespace

// A quit ends this run of the loop only. Nested loops (a menu, a dialog) dispatch the same
// callbacks; what they keep is thrown here once they are done.
void run_message_loop() {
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
