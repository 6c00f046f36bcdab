#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "region/region.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/monitors.h"
#include "vcl/types.h"

// A deterministic desktop for tests and the renderer: the test sets the clock, the screen, other
// windows and the user's answers, drives input, ticks and paints, and reads back what the windows
// show. One Desktop exists at a time; the sim backend works on it.
namespace vcl::sim {

struct Window {
  HWND handle = nullptr;
  std::string text;
  HWND owner = nullptr;
  std::int32_t ex_style = 0;
  bool visible = false;
  bool topmost = false;
  bool borderless = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // The installed region object, owned by the window; without one the whole rectangle shows.
  HRGN region = nullptr;
  // Client pixels, row by row, as plain RGB colours.
  std::vector<TColor> pixels;
  bool paint_pending = false;
  TForm* form = nullptr;
  DrawingSurface* surface = nullptr;
};

struct MessageBox {
  HWND owner = nullptr;
  std::string caption;
  std::string text;
};

struct HelpCall {
  HWND owner = nullptr;
  std::string file;
  UINT command = 0;
  std::uintptr_t data = 0;
};

struct ColorDialogRun {
  HWND owner = nullptr;
  TColor preset = 0;
  std::string title;
};

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  static Desktop& current();

  // The world the program meets.
  void set_time_of_day(std::int32_t ms);
  std::int32_t time_of_day() const { return time_of_day_ms_; }
  void set_screen_size(int width, int height);
  int screen_width() const { return screen_width_; }
  int screen_height() const { return screen_height_; }
  // The monitors, for a test of more than one; until set, one primary monitor the screen's size
  // with all of it as its work area.
  void set_monitors(MonitorLayout layout) { monitors_ = std::move(layout); }
  MonitorLayout monitors() const;
  // The layout changes while the program runs: the desktop says so as the system would.
  void change_monitors(MonitorLayout layout);
  void set_pixels_per_inch(int pixels_per_inch) { pixels_per_inch_ = pixels_per_inch; }
  int pixels_per_inch() const { return pixels_per_inch_; }
  // The desktop's scale set anew while the program runs: every form hears of its new resolution.
  void change_pixels_per_inch(int pixels_per_inch);
  void set_executable_path(const std::string& path);
  // A top-level window of some other program.
  HWND add_window(std::string text, HWND owner = nullptr);

  // What happens while the program's message loop runs; the loop ends when this returns.
  void set_session(std::function<void()> session) { session_ = std::move(session); }
  // How many times the loop has run: a program that ends before its loop runs no session, and a
  // test whose checks sit in one must be able to tell.
  int sessions_run() const { return sessions_run_; }

  // Driving the loop: each call is one pass, the event and then any paint requests it caused.
  // Every armed timer fires once.
  void tick();
  // Time passes: the wall clock moves on and timers fire when their time comes.
  void advance(std::int32_t ms);
  // Sets the wall clock without time passing for the timers, as a clock change does.
  void change_wall_clock(std::int32_t ms) { time_of_day_ms_ = ms; }
  // The system's clock is set, or the machine wakes from sleep, at wall-clock time `ms`: the
  // desktop says so, and every pending timer wait ends at once.
  void change_system_time(std::int32_t ms);
  // A press at a client point of the form's window; a press outside its region goes to the
  // window beneath and gives false.
  bool press(TMouseButton button, int client_x, int client_y);
  bool double_click(int client_x, int client_y);
  void deliver_paints();

  // The user's answers to modal loops, taken in order; without one a menu or dialog is dismissed.
  void answer_popup(TMenuItem* item) { popup_answers_.push_back(item); }
  void answer_color_dialog(std::optional<TColor> color) { color_answers_.push_back(color); }
  // Where the next drag leaves the window, as an offset from where it started; without an answer
  // the button comes up where it went down.
  void answer_drag(int dx, int dy) { drag_answers_.push_back({dx, dy}); }
  // Runs inside every modal loop (menu, dialog, message box, drag) before it closes.
  void set_during_modal(std::function<void()> hook) { during_modal_ = std::move(hook); }

  // Reading back.
  Window* window(HWND handle);
  // What a window shows of its rectangle, in client coordinates.
  region::Region shape(const Window& window) const;
  Window& window_of(TForm& form);
  const std::vector<HWND>& z_order() const { return z_order_; }
  const std::vector<MessageBox>& message_boxes() const { return message_boxes_; }
  const std::vector<HelpCall>& help_calls() const { return help_calls_; }
  const std::vector<TPoint>& popups() const { return popups_; }
  const std::vector<ColorDialogRun>& color_dialogs() const { return color_dialogs_; }
  int drags() const { return drags_; }
  // Every region installed, paint request, fill and text, in order, as short lines.
  const std::vector<std::string>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  // Called with each event as it happens, so a test can look at the state at that moment.
  void set_event_hook(std::function<void(const std::string&)> hook) {
    event_hook_ = std::move(hook);
  }
  bool quit_requested() const { return quit_requested_; }

  // Backend side.
  HWND create_window(std::string text, HWND owner);
  void destroy_window(HWND handle);
  void record(std::string event);
  void run_loop();
  void quit_loop() { quit_requested_ = true; }
  void run_modal();
  void show_message_box(HWND owner, std::string caption, std::string text);
  void record_help_call(HelpCall call) { help_calls_.push_back(std::move(call)); }
  TMenuItem* track_popup(int x, int y);
  std::optional<TColor> run_color_dialog(HWND owner, TColor preset, const std::string& title);
  TPoint next_drag();
  struct TimerSlot {
    std::function<void()> on_fire;
    std::optional<std::int64_t> due;
  };
  int add_timer(std::function<void()> on_fire);
  void remove_timer(int id);
  void arm_timer(int id, int delay_ms);
  void disarm_timer(int id);
  std::int64_t elapsed_ms() const { return elapsed_ms_; }
  void watch_monitors(std::function<void()> on_change) {
    on_monitors_changed_ = std::move(on_change);
  }

 private:
  std::int32_t time_of_day_ms_ = 0;
  std::int64_t elapsed_ms_ = 0;
  int screen_width_ = 1024;
  int screen_height_ = 768;
  int pixels_per_inch_ = 96;
  std::optional<MonitorLayout> monitors_;
  std::function<void()> on_monitors_changed_;
  std::uintptr_t next_handle_ = 1;
  std::map<HWND, Window> windows_;
  std::vector<HWND> z_order_;
  std::function<void()> session_;
  std::function<void()> during_modal_;
  std::function<void(const std::string&)> event_hook_;
  std::deque<TMenuItem*> popup_answers_;
  std::deque<std::optional<TColor>> color_answers_;
  std::deque<TPoint> drag_answers_;
  std::vector<MessageBox> message_boxes_;
  std::vector<HelpCall> help_calls_;
  std::vector<TPoint> popups_;
  std::vector<ColorDialogRun> color_dialogs_;
  std::vector<std::string> events_;
  std::map<int, TimerSlot> timers_;
  int next_timer_id_ = 1;
  int drags_ = 0;
  int sessions_run_ = 0;
  bool quit_requested_ = false;
  bool in_modal_hook_ = false;
};

}  // namespace vcl::sim
