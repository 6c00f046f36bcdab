/*
 * Simulates the desktop the sim backend works on; current_desktop registers the one instance from
 * construction to destruction. Timers are due against elapsed_ms_, while time_of_day_ms_ is the
 * wall clock rtl reads, kept within one day. Handlers and forms called from here may add or remove
 * windows and timers, so each loop gathers keys first and looks each one up again, and each event
 * delivered to a form is followed by deliver_paints.
 */
#include "vcl/sim/desktop.h"

#include <algorithm>
#include <stdexcept>

#include "rtl/files.h"
#include "rtl/time_of_day.h"
#include "vcl/application.h"
#include "vcl/engine/region_objects.h"
#include "vcl/platform/backend.h"
#include "vcl/regions.h"

namespace vcl::sim {
namespace {

Desktop* current_desktop = nullptr;
constexpr std::int32_t kDayMs = 86'400'000;

std::int32_t wrap_time_of_day(std::int64_t ms) {
  // -1000 gives 86,399,000 and 90,000,000 gives 3,600,000; the added day undoes the sign the inner
  // % keeps.
  return static_cast<std::int32_t>(((ms % kDayMs) + kDayMs) % kDayMs);
}

}  // namespace

// Two simulated desktops, or none, is a mistake in a test, not a platform that refused the
// clock: a logic error rather than the backends' BackendError, which the clock reports to its user.
Desktop::Desktop() {
  if (current_desktop != nullptr)
    throw std::logic_error("a simulated desktop already exists");
  current_desktop = this;
  // The source reads this desktop's field on each call; the destructor clears it.
  rtl::set_time_source([this] { return time_of_day_ms_; });
}

Desktop::~Desktop() {
  // Each window owns its installed region, so it is freed here as destroy_window frees it.
  for (auto& [handle, window] : windows_)
    DeleteObject(window.region);
  rtl::set_time_source({});
  rtl::set_executable_path_override(std::nullopt);
  current_desktop = nullptr;
}

Desktop& Desktop::current() {
  if (current_desktop == nullptr)
    throw std::logic_error("no simulated desktop");
  return *current_desktop;
}

void Desktop::set_time_of_day(std::int32_t ms) {
  time_of_day_ms_ = wrap_time_of_day(ms);
}

void Desktop::change_pixels_per_inch(int pixels_per_inch) {
  pixels_per_inch_ = pixels_per_inch;
  // Forms are gathered first, since a form's dpi_changed may add or remove windows while windows_
  // would be iterated.
  std::vector<TForm*> forms;
  for (const auto& [handle, window] : windows_) {
    if (window.form != nullptr)
      forms.push_back(window.form);
  }
  for (TForm* form : forms)
    form->dpi_changed(platform::Key(), pixels_per_inch);
}

void Desktop::set_screen_size(int width, int height) {
  screen_width_ = width;
  screen_height_ = height;
}

MonitorLayout Desktop::monitors() const {
  if (monitors_)
    return *monitors_;
  const TRect whole{0, 0, screen_width_, screen_height_};
  // Without a set layout, one primary monitor the current screen size.
  return {{.bounds = whole, .work_area = whole, .primary = true}};
}

void Desktop::change_monitors(MonitorLayout layout) {
  monitors_ = std::move(layout);
  if (on_monitors_changed_)
    on_monitors_changed_();
  deliver_paints();
}

void Desktop::set_executable_path(const std::string& path) {
  rtl::set_executable_path_override(path);
}

HWND Desktop::add_window(std::string text, HWND owner) {
  HWND handle = create_window(std::move(text), owner);
  windows_.at(handle).visible = true;
  return handle;
}

HWND Desktop::create_window(std::string text, HWND owner) {
  // Handles count up from 1, so none is null or reused.
  HWND handle = reinterpret_cast<HWND>(next_handle_++);
  Window& window = windows_[handle];
  window.handle = handle;
  window.text = std::move(text);
  window.owner = owner;
  z_order_.insert(z_order_.begin(), handle);
  return handle;
}

void Desktop::destroy_window(HWND handle) {
  auto found = windows_.find(handle);
  if (found == windows_.end())
    return;
  DeleteObject(found->second.region);
  windows_.erase(found);
  std::erase(z_order_, handle);
}

Window* Desktop::window(HWND handle) {
  auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : &found->second;
}

Window& Desktop::window_of(TForm& form) {
  return windows_.at(form.Handle());
}

region::Region Desktop::shape(const Window& window) const {
  if (window.region != nullptr)
    return engine::region_of(window.region);
  return region::Region::rectangle(0, 0, window.width, window.height);
}

void Desktop::record(std::string event) {
  events_.push_back(std::move(event));
  if (event_hook_)
    event_hook_(events_.back());
}

void Desktop::tick() {
  // Only timers armed when the pass begins fire, each at most once; each is looked up again since
  // a handler may remove or disarm others.
  std::vector<int> armed;
  for (const auto& [id, slot] : timers_) {
    if (slot.due)
      armed.push_back(id);
  }
  for (int id : armed) {
    auto found = timers_.find(id);
    if (found == timers_.end() || !found->second.due)
      continue;
    found->second.due.reset();
    // Copied so a handler may remove its own timer while running.
    auto on_fire = found->second.on_fire;
    on_fire();
    deliver_paints();
  }
}

void Desktop::advance(std::int32_t ms) {
  // Fires timers due by `until` in due order, ties by lowest id, moving both clocks to each one's
  // time; from elapsed 0 with timers due at 300 and 100, advance(500) fires 100, then 300, then
  // moves the last 200 ms.
  const std::int64_t until = elapsed_ms_ + ms;
  for (;;) {
    auto next = timers_.end();
    for (auto slot = timers_.begin(); slot != timers_.end(); ++slot) {
      if (slot->second.due && *slot->second.due <= until &&
          (next == timers_.end() || *slot->second.due < *next->second.due)) {
        next = slot;
      }
    }
    if (next == timers_.end())
      break;
    // A due time before elapsed_ms_, as a negative delay gives, fires at once without moving time
    // back.
    const std::int64_t due = std::max(*next->second.due, elapsed_ms_);
    time_of_day_ms_ = wrap_time_of_day(time_of_day_ms_ + (due - elapsed_ms_));
    elapsed_ms_ = due;
    next->second.due.reset();
    auto on_fire = next->second.on_fire;
    on_fire();
    deliver_paints();
  }
  time_of_day_ms_ = wrap_time_of_day(time_of_day_ms_ + (until - elapsed_ms_));
  elapsed_ms_ = until;
}

void Desktop::change_system_time(std::int32_t ms) {
  set_time_of_day(ms);
  record("time changed");
  // Every armed timer ends its wait at once, as TFD_TIMER_CANCEL_ON_SET would, without elapsed
  // time moving.
  tick();
}

bool Desktop::press(TMouseButton button, int client_x, int client_y) {
  TForm* form = Application->MainForm();
  Window& target = window_of(*form);
  // Only the main form's window is tried; a press it does not cover sends no message and paints
  // nothing.
  if (!target.visible || !shape(target).contains(client_x, client_y))
    return false;
  const UINT msg = button == TMouseButton::mbLeft    ? WM_LBUTTONDOWN
                   : button == TMouseButton::mbRight ? WM_RBUTTONDOWN
                                                     : WM_MBUTTONDOWN;
  form->handle_message(platform::Key(), msg, 0, make_mouse_l_param(client_x, client_y));
  deliver_paints();
  return true;
}

bool Desktop::double_click(int client_x, int client_y) {
  TForm* form = Application->MainForm();
  Window& target = window_of(*form);
  if (!target.visible || !shape(target).contains(client_x, client_y))
    return false;
  form->handle_message(platform::Key(), WM_LBUTTONDBLCLK, 0,
                       make_mouse_l_param(client_x, client_y));
  deliver_paints();
  return true;
}

void Desktop::deliver_paints() {
  std::vector<HWND> pending;
  for (auto& [handle, window] : windows_) {
    if (window.paint_pending && window.visible && window.form != nullptr)
      pending.push_back(handle);
  }
  for (HWND handle : pending) {
    Window* target = window(handle);
    if (target == nullptr)
      continue;
    // Cleared before the paint, so a paint that asks for another stays pending for the next
    // delivery.
    target->paint_pending = false;
    record("paint");
    target->form->paint_request(platform::Key(), *target->surface);
  }
}

void Desktop::run_loop() {
  deliver_paints();
  // Counted even without a session, so a test can tell the loop ran.
  ++sessions_run_;
  if (session_)
    session_();
}

void Desktop::run_modal() {
  // in_modal_hook_ keeps the hook from running again for a modal loop the hook itself opens.
  if (!during_modal_ || in_modal_hook_)
    return;
  in_modal_hook_ = true;
  during_modal_();
  in_modal_hook_ = false;
}

void Desktop::show_message_box(HWND owner, std::string caption, std::string text) {
  record("message: " + text);
  message_boxes_.push_back({owner, std::move(caption), std::move(text)});
  run_modal();
}

TMenuItem* Desktop::track_popup(int x, int y) {
  popups_.push_back({x, y});
  record("popup " + std::to_string(x) + " " + std::to_string(y));
  run_modal();
  // Answers are taken first in, first out; with none left the menu is dismissed.
  if (popup_answers_.empty())
    return nullptr;
  TMenuItem* chosen = popup_answers_.front();
  popup_answers_.pop_front();
  return chosen;
}

std::optional<TColor> Desktop::run_color_dialog(HWND owner, TColor preset,
                                                const std::string& title) {
  color_dialogs_.push_back({owner, preset, title});
  record("color dialog");
  run_modal();
  if (color_answers_.empty())
    return std::nullopt;
  auto answer = color_answers_.front();
  color_answers_.pop_front();
  return answer;
}

TPoint Desktop::next_drag() {
  ++drags_;
  record("drag");
  run_modal();
  if (drag_answers_.empty())
    return {0, 0};
  TPoint offset = drag_answers_.front();
  drag_answers_.pop_front();
  return offset;
}

int Desktop::add_timer(std::function<void()> on_fire) {
  const int id = next_timer_id_++;
  timers_[id] = {std::move(on_fire), std::nullopt};
  return id;
}

void Desktop::remove_timer(int id) {
  // An unknown id is ignored here, while arm_timer and disarm_timer throw std::out_of_range from
  // at.
  timers_.erase(id);
}

void Desktop::arm_timer(int id, int delay_ms) {
  // Due is measured on elapsed_ms_, not on the wall clock, so change_wall_clock does not move it.
  timers_.at(id).due = elapsed_ms_ + delay_ms;
}

void Desktop::disarm_timer(int id) {
  timers_.at(id).due.reset();
}

}  // namespace vcl::sim
