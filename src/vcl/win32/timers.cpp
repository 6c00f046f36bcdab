#include <map>
#include <vector>

#include "vcl/platform/backend_faults.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/window_class.h"

namespace vcl::platform {
namespace {

class Win32Timer;
std::map<UINT_PTR, Win32Timer*> live_timers;

LRESULT CALLBACK timer_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Every timer of the process posts to one hidden window: its WM_TIMER messages are dispatched by
// whichever loop runs, the menu's, the dialogs' and the move loop's included. It is a top-level
// window, not a message-only one, because the news of a new system time, a new time zone or of a
// resume from sleep is broadcast to top-level windows only.
::HWND timer_window() {
  static ::HWND window = [] {
    ::HWND created =
        ::CreateWindowExA(0, win32::window_class("OrvelleTimers", timer_procedure), "", WS_POPUP, 0,
                          0, 0, 0, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (created == nullptr)
      win32::fail("CreateWindowEx");
    return created;
  }();
  return window;
}

class Win32Timer final : public Timer {
 public:
  explicit Win32Timer(std::function<void()> on_fire) : on_fire_(std::move(on_fire)) {
    static UINT_PTR last_id = 0;
    id_ = ++last_id;
    live_timers[id_] = this;
  }
  ~Win32Timer() override {
    disarm();
    live_timers.erase(id_);
  }

  void arm(int delay_ms) override {
    if (set_timer(delay_ms) == 0)
      win32::fail("SetTimer");
    armed_ = true;
  }
  void disarm() override {
    ::KillTimer(timer_window(), id_);
    armed_ = false;
  }
  bool armed() const { return armed_; }

  // One shot: the system's timers repeat, so it is stopped before the handler may arm it again.
  void fire() {
    disarm();
    on_fire_();
  }

 private:
  // An injected timer fault fails the call as a system out of timers would.
  UINT_PTR set_timer(int delay_ms) {
    if (take_backend_fault(BackendStep::kTimer)) {
      ::SetLastError(ERROR_NO_SYSTEM_RESOURCES);
      return 0;
    }
    return ::SetTimer(timer_window(), id_, static_cast<UINT>(delay_ms), nullptr);
  }

  std::function<void()> on_fire_;
  UINT_PTR id_ = 0;
  bool armed_ = false;
};

// A wait measured from the old time, or one that slept through a suspend, would show the new
// time late: every pending wait ends now.
void end_pending_waits() {
  std::vector<UINT_PTR> armed;
  for (const auto& [id, timer] : live_timers) {
    if (timer->armed())
      armed.push_back(id);
  }
  for (UINT_PTR id : armed) {
    if (auto timer = live_timers.find(id); timer != live_timers.end() && timer->second->armed())
      timer->second->fire();
  }
}

bool is_resume(WPARAM event) {
  return event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND;
}

LRESULT CALLBACK timer_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return win32::call_guarded([&]() -> LRESULT {
    switch (message) {
      case WM_TIMER:
        if (auto timer = live_timers.find(wparam); timer != live_timers.end())
          timer->second->fire();
        return 0;
      case WM_TIMECHANGE:
        end_pending_waits();
        return 0;
      // A new time zone comes as a new system time on some systems and as a change of the
      // regional settings on others; any such change is rare, and a wait ended for nothing
      // costs one more look at the time.
      case WM_SETTINGCHANGE:
        end_pending_waits();
        return ::DefWindowProcA(window, message, wparam, lparam);
      case WM_POWERBROADCAST:
        if (is_resume(wparam))
          end_pending_waits();
        return TRUE;
      default:
        return ::DefWindowProcA(window, message, wparam, lparam);
    }
  });
}

}  // namespace

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  return std::make_unique<Win32Timer>(std::move(on_fire));
}

}  // namespace vcl::platform
