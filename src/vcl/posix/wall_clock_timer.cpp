#include "vcl/posix/wall_clock_timer.h"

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
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"

namespace vcl::posix {
namespace {

std::vector<WallClockTimer*> live_timers;

[[noreturn]] void fail(const char* call, int error_number) {
  throw platform::BackendError(std::string("The timer failed (") + call +
                               "): " + std::strerror(error_number));
}

// An injected timer fault fails the call as a system out of timers would.
template <typename Call>
int unless_faulted(Call call) {
  if (platform::take_backend_fault(platform::BackendStep::kTimer)) {
    errno = ENOMEM;
    return -1;
  }
  return call();
}

}  // namespace

WallClockTimer::WallClockTimer(std::function<void()> on_fire)
    : on_fire_(std::move(on_fire)), fd_(unless_faulted([] {
        return timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
      })) {
  if (fd_ < 0)
    fail("timerfd_create", errno);
  live_timers.push_back(this);
}

WallClockTimer::~WallClockTimer() {
  std::erase(live_timers, this);
  close(fd_);
}

void WallClockTimer::arm(int delay_ms) {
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

void WallClockTimer::disarm() {
  set(itimerspec{}, 0);
  armed_ = false;
}

void WallClockTimer::set(const itimerspec& due, int flags) {
  if (unless_faulted([&] { return timerfd_settime(fd_, flags, &due, nullptr); }) != 0)
    fail("timerfd_settime", errno);
}

// An expiry reads as its count; a clock set while waiting reads as ECANCELED and ends the wait
// all the same.
void WallClockTimer::on_readable() {
  std::uint64_t expirations = 0;
  if (read(fd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
    return;
  armed_ = false;
  on_fire_();
}

// The pending wait ends first, or it would fire a second time; a refusal to end it is this
// timer's error, and the other timers still fire.
void WallClockTimer::fire_early() noexcept {
  call_guarded([this] {
    disarm();
    on_fire_();
  });
}

int zone_change_descriptor() {
  static const int watch = rtl::os::local_zone_watch();
  return watch;
}

// A handler may destroy other timers, so each is looked up again before it fires. Reading the
// new zone may fail as any read of a file may.
void end_waits_for_zone_change() {
  if (!rtl::os::take_local_zone_change())
    return;
  std::vector<WallClockTimer*> armed;
  for (WallClockTimer* timer : live_timers) {
    if (timer->armed())
      armed.push_back(timer);
  }
  for (WallClockTimer* timer : armed) {
    if (std::find(live_timers.begin(), live_timers.end(), timer) != live_timers.end() &&
        timer->armed())
      timer->fire_early();
  }
}

}  // namespace vcl::posix
