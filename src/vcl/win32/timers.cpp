#include <map>

#include "vcl/win32/callback_guard.h"
#include "vcl/win32/window_class.h"

namespace vcl::platform {
namespace {

class Win32Timer;
std::map<UINT_PTR, Win32Timer*> live_timers;

LRESULT CALLBACK timer_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Every timer of the process posts to one message-only window: its WM_TIMER messages are
// dispatched by whichever loop runs, the menu's, the dialogs' and the move loop's included.
::HWND timer_window() {
  // HWND_MESSAGE's cast must name the system's HWND, not the layer's.
  using ::HWND;
  static ::HWND window = [] {
    ::HWND created =
        ::CreateWindowExA(0, win32::window_class("OrvelleTimers", timer_procedure), "", 0, 0, 0, 0,
                          0, HWND_MESSAGE, nullptr, ::GetModuleHandleA(nullptr), nullptr);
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
    if (::SetTimer(timer_window(), id_, static_cast<UINT>(delay_ms), nullptr) == 0)
      win32::fail("SetTimer");
  }
  void disarm() override { ::KillTimer(timer_window(), id_); }

  // One shot: the system's timers repeat, so it is stopped before the handler may arm it again.
  void fire() {
    disarm();
    on_fire_();
  }

 private:
  std::function<void()> on_fire_;
  UINT_PTR id_ = 0;
};

LRESULT CALLBACK timer_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return win32::call_guarded([&]() -> LRESULT {
    if (message != WM_TIMER)
      return ::DefWindowProcA(window, message, wparam, lparam);
    if (auto timer = live_timers.find(wparam); timer != live_timers.end())
      timer->second->fire();
    return 0;
  });
}

}  // namespace

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  return std::make_unique<Win32Timer>(std::move(on_fire));
}

}  // namespace vcl::platform
