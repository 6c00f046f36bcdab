/*
 * Implements the platform backend on the simulated desktop, forwarding each call to
 * Desktop::current. Injected test faults make window creation and timer creation or arming throw
 * BackendError, while a lock fault only warns. Timer and monitor callbacks run inside
 * call_guarded. run_message_loop rethrows any kept exception once the desktop's loop returns.
 */
#include "vcl/platform/backend.h"

#include "rtl/warnings.h"
#include "vcl/callback_guard.h"
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/sim/desktop.h"
#include "vcl/sim/form_window.h"

namespace vcl::platform {
namespace {

sim::Desktop& desktop() {
  return sim::Desktop::current();
}

// The simulated platform fails only where a test injected a fault, with the real ones' words.
void fail_if_faulted(BackendStep step, const char* message) {
  if (take_backend_fault(step))
    throw BackendError(message);
}

constexpr char kTimerFailure[] = "The timer failed: the system has no timers left";

class SimTimer final : public Timer {
 public:
  // add runs in the initializer, so a timer fault throws before the object is complete and the
  // destructor never removes a timer that was never added.
  explicit SimTimer(std::function<void()> on_fire) : id_(add(std::move(on_fire))) {}
  ~SimTimer() override { desktop().remove_timer(id_); }
  void arm(int delay_ms) override {
    fail_if_faulted(BackendStep::kTimer, kTimerFailure);
    desktop().arm_timer(id_, delay_ms);
  }
  void disarm() override { desktop().disarm_timer(id_); }

 private:
  static int add(std::function<void()> on_fire) {
    fail_if_faulted(BackendStep::kTimer, kTimerFailure);
    // The desktop's id for the wrapped callback is kept for arm, disarm and removal.
    return desktop().add_timer([on_fire = std::move(on_fire)] { call_guarded(on_fire); });
  }

  int id_;
};

}  // namespace

void start_process() {
  if (take_backend_fault(BackendStep::kLock))
    rtl::report_warning(
        "not using the single-instance lock (no locks available); another copy is still found by "
        "its window");
}
void end_process() {}

HWND create_application_window() {
  return desktop().create_window("", nullptr);
}
void destroy_application_window(HWND window) {
  desktop().destroy_window(window);
}

void set_window_text(HWND window, const std::string& text) {
  if (auto* target = desktop().window(window))
    target->text = text;
}

void run_message_loop() {
  desktop().run_loop();
  rethrow_kept_exception();
}
void quit_message_loop() {
  desktop().quit_loop();
}

int screen_width() {
  return desktop().screen_width();
}
int screen_height() {
  return desktop().screen_height();
}
int screen_pixels_per_inch() {
  return desktop().pixels_per_inch();
}
// Form pixels are used unscaled as desktop pixels; the second argument is ignored.
int desktop_length(int form_pixels, int) {
  return form_pixels;
}

MonitorLayout monitor_layout() {
  return desktop().monitors();
}

void watch_monitor_layout(std::function<void()> on_change) {
  // An empty callback clears the watch instead of being wrapped.
  if (!on_change) {
    desktop().watch_monitors({});
    return;
  }
  desktop().watch_monitors([on_change = std::move(on_change)] { call_guarded(on_change); });
}

// The simulated desktop's colour scheme: dark text on light grey controls.
TColor system_color(int index) {
  constexpr int kButtonFace = 15;
  // Only index 15 gets 0xC0C0C0; every other index, including negative or out-of-range ones, gets
  // black.
  return index == kButtonFace ? 0xC0C0C0 : 0x000000;
}

void show_error_box(HWND owner, const std::string& caption, const std::string& text, const TRect&) {
  desktop().show_message_box(owner, caption, text);
}

void show_notice(HWND, const std::string&, const std::string& text, const TRect&) {
  rtl::report_warning(text);
}

std::optional<TColor> run_color_dialog(HWND owner, const ColorDialogSetup& setup,
                                       std::array<TColor, 16>&) {
  // The custom colours are neither read nor updated here.
  return desktop().run_color_dialog(owner, setup.initial, setup.title);
}

// The menu argument is not passed on; track_popup gets only the screen point.
TMenuItem* track_popup_menu(TPopupMenu&, int screen_x, int screen_y) {
  return desktop().track_popup(screen_x, screen_y);
}

std::unique_ptr<FormWindow> create_form_window(TForm& form, HWND owner,
                                               const FormWindowStyle& style) {
  // The fault check comes first, so a failed creation leaves no window on the desktop.
  fail_if_faulted(BackendStep::kWindow, "Cannot create the window: the system is out of resources");
  return std::make_unique<sim::FormWindow>(desktop(), form, owner, style);
}

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire) {
  return std::make_unique<SimTimer>(std::move(on_fire));
}

}  // namespace vcl::platform
