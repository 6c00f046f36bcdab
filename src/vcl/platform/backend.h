#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "vcl/graphics.h"
#include "vcl/monitors.h"
#include "vcl/types.h"

namespace vcl {
class TForm;
class TPopupMenu;
class TMenuItem;
}  // namespace vcl

// What each backend (sim, fltk, wayland, win32) provides to the portable half of the component
// layer. Exactly one backend is linked into an executable.
//
// When the platform refuses a backend (a timer, a window, a dialog, the display), the backend
// throws BackendError (vcl/platform/backend_error.h) naming the call and the platform's reason,
// and decides nothing more: where the error lands decides what the user sees, the same on every
// backend.
// - Inside an event handler, or a callback of the platform's into the backend, the error is one
//   the user can act on: it is shown in the error box (Application->HandleException) and the
//   loop goes on. Every callback runs its body through call_guarded (vcl/callback_guard.h), and
//   every loop that dispatches to callbacks calls rethrow_kept_exception after each dispatch.
// - Anywhere else (start-up, the application window, the loop itself, an error box that cannot
//   be shown) the error ends the program: run_program writes the message to the standard error
//   stream and gives exit status 1. Nothing calls std::exit or lets an exception reach
//   std::terminate; a backend that must end the process quietly calls Halt.
// A fault the clock goes on past (no lock file, no shaped window) is a warning
// (rtl/warnings.h), not an exception.
namespace vcl::platform {

// Opens the entry points that public classes keep for the backends (TForm's input, paint and move
// reports). Outside this header the type is only declared, so the clock cannot make one.
class Key {};

// Process set-up before the application object exists and tear-down after it is gone. A backend
// that must refuse to run (another copy holds the desktop's lock) calls Halt(0) here.
void start_process();
void end_process();

// The application window: unowned, top-level, never shown; it owns the forms.
HWND create_application_window();
void destroy_application_window(HWND window);
void set_window_text(HWND window, const std::string& text);

// Runs the message loop until quit_message_loop is called.
void run_message_loop();
void quit_message_loop();

int screen_width();
int screen_height();
int screen_pixels_per_inch();
// The desktop pixels that a length in a form's own pixels covers, the form being built at
// `pixels_per_inch`: the same length where the desktop counts the screen's pixels, fewer where it
// is laid out in logical pixels and forms are built at their output's scale (Wayland).
int desktop_length(int form_pixels, int pixels_per_inch);

// The desktop's monitors and their work areas as the system reports them now.
MonitorLayout monitor_layout();
// Calls `on_change` from the message loop, within a second, whenever monitors come or go, change
// their resolution or place, or their work areas change. A later call replaces the earlier one.
void watch_monitor_layout(std::function<void()> on_change);
TColor system_color(int index);

// The modal error report: stop icon, one OK button, owned by the application window. It stands
// above every other window, the always-on-top clock included, and opens beside `keep_clear` (the
// clock) rather than over it; an empty `keep_clear` leaves it centred on the screen.
void show_error_box(HWND owner, const std::string& caption, const std::string& text,
                    const TRect& keep_clear);

// News the user is told once though nothing failed (a settings file kept aside). Where the
// program has a terminal to write to (X11, native Wayland, the simulated desktop) it is a warning
// line (rtl/warnings.h); a Windows program has none, so there it also opens an information box,
// owned, stacked and placed as the error box is.
void show_notice(HWND owner, const std::string& caption, const std::string& text,
                 const TRect& keep_clear);

struct ColorDialogSetup {
  TColor initial = 0;
  std::string title;
  // The screen area the dialog opens beside rather than over: the clock.
  TRect keep_clear;
};

// The colour dialog, preset to the setup's colour and showing the basic palette; `custom_colors`
// is offered and updated when the user accepts. Gives nothing when cancelled.
std::optional<TColor> run_color_dialog(HWND owner, const ColorDialogSetup& setup,
                                       std::array<TColor, 16>& custom_colors);

// Tracks the popup menu with its top-left corner at the screen point; gives the chosen command
// item, or nothing.
TMenuItem* track_popup_menu(TPopupMenu& menu, int screen_x, int screen_y);

// The native side of a form. The backend delivers input to TForm::handle_message, paint requests to
// TForm::paint_request, moves made by the desktop to TForm::window_moved, and the end of a drag,
// after its last move, to TForm::drag_ended.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual HWND handle() const = 0;
  virtual void set_bounds(int left, int top, int width, int height) = 0;
  virtual void set_visible(bool visible) = 0;
  // Queues a paint request for the whole client area.
  virtual void invalidate() = 0;
  // A surface for drawing straight into the window, outside a paint request.
  virtual DrawingSurface& direct_surface() = 0;
  // What the platform does with a message the form leaves to it (the move loop on a caption press).
  virtual LRESULT default_handling(TMessage& message) = 0;
  // Waits, briefly and at most once, for the desktop's answer to the last change of size and
  // reports where the window then stands through TForm::window_moved. Where set_bounds takes
  // effect at once there is nothing to wait for.
  virtual void settle_place() {}
};

struct FormWindowStyle {
  bool borderless = true;
  bool stay_on_top = false;
  std::string caption;
};

std::unique_ptr<FormWindow> create_form_window(TForm& form, HWND owner,
                                               const FormWindowStyle& style);

// A one-shot timer delivered through the message loop, modal loops included. When the system's
// clock is set, its time zone changes, or the machine resumes from sleep, a pending wait ends at
// once: whoever waits for the wall clock looks at it again.
class Timer {
 public:
  virtual ~Timer() = default;
  // Fires once, delay_ms from now; arming again replaces the pending wait.
  virtual void arm(int delay_ms) = 0;
  virtual void disarm() = 0;
};

std::unique_ptr<Timer> create_timer(std::function<void()> on_fire);

}  // namespace vcl::platform
