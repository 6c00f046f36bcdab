#include "vcl/wayland/form_window.h"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include <algorithm>
#include <map>

#include "vcl/callback_guard.h"
#include "vcl/engine/region_objects.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/regions.h"
#include "vcl/wayland/surface_scale.h"
#include "vcl/wayland/window_list.h"

namespace vcl::wayland {
namespace {

std::map<HWND, FormWindow*>& form_windows() {
  static std::map<HWND, FormWindow*> windows;
  return windows;
}

FormWindow* self_of(gpointer data) {
  return static_cast<FormWindow*>(data);
}

// The smallest rectangle holding both; an empty one counts as nothing.
TRect united(const TRect& a, const TRect& b) {
  if (a.Right <= a.Left || a.Bottom <= a.Top)
    return b;
  if (b.Right <= b.Left || b.Bottom <= b.Top)
    return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TRect bounds_of(HRGN region, int width, int height) {
  if (region == nullptr)
    return {0, 0, width, height};
  TRect bounds;
  for (const auto& rect : engine::region_of(region).rects())
    bounds = united(bounds, {rect.left, rect.top, rect.right, rect.bottom});
  return bounds;
}

}  // namespace

FormWindow::FormWindow(TForm& form, HWND owner, const platform::FormWindowStyle& style)
    : form_(form),
      handle_(add_window(owner)),
      owner_(owner),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
  form_windows()[handle_] = this;
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, style.caption.c_str());
  gtk_layer_init_for_window(window);
  // KWin takes the namespace for a window type. A clicked surface of the ordinary type it makes the
  // active window, which takes the keyboard from the window that had it whatever keyboard mode the
  // surface asks for; a dock it leaves inactive, and keeps above ordinary windows as the top layer
  // does. Other compositors take the namespace as a name only.
  gtk_layer_set_namespace(window, style.stay_on_top ? "dock" : "orvelle");
  gtk_layer_set_layer(window,
                      style.stay_on_top ? GTK_LAYER_SHELL_LAYER_TOP : GTK_LAYER_SHELL_LAYER_BOTTOM);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
  // Panels do not push it aside: its margins are its place on the desktop, whatever they reserve.
  gtk_layer_set_exclusive_zone(window, -1);
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  gtk_widget_set_app_paintable(window_, TRUE);
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
    gtk_widget_set_visual(window_, visual);
  gtk_widget_add_events(window_,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(window_, "draw", G_CALLBACK(guarded<on_draw>()), this);
  g_signal_connect(window_, "button-press-event", G_CALLBACK(guarded<on_button_press>()), this);
  g_signal_connect(window_, "button-release-event", G_CALLBACK(guarded<on_button_release>()), this);
  g_signal_connect(window_, "motion-notify-event", G_CALLBACK(guarded<on_motion>()), this);
  g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(guarded<on_scale_factor>()), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK((guarded<on_delete, TRUE>())), this);
  face_.set_on_drawn([this](const TRect& area) { drawn(area); });
}

FormWindow::~FormWindow() {
  if (drag_.by_pointer_motion)
    PointerMotion::of_seat()->stop();
  if (reopening_ != 0)
    g_source_remove(reopening_);
  form_windows().erase(handle_);
  gtk_widget_destroy(window_);
  remove_window(handle_);
  DeleteObject(region_);
}

FormWindow* FormWindow::find(HWND handle) {
  auto found = form_windows().find(handle);
  return found == form_windows().end() ? nullptr : found->second;
}

int FormWindow::built_scale() const {
  return scale_of_pixels_per_inch(form_.CurrentPPI());
}

void FormWindow::set_bounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  const int scale = built_scale();
  if (width != width_ || height != height_ || scale != scale_) {
    width_ = width;
    height_ = height;
    scale_ = scale;
    face_.resize(width, height);
    paint_pending_ = true;
    const int logical_width = std::max(logical_length(width, scale), 1);
    const int logical_height = std::max(logical_length(height, scale), 1);
    gtk_widget_set_size_request(window_, logical_width, logical_height);
    gtk_window_resize(GTK_WINDOW(window_), logical_width, logical_height);
    apply_input_region();
    gtk_widget_queue_draw(window_);
  }
  place_on_output();
}

// GTK gives the surface the scale of the outputs it stands on: set there, changed there, or met
// on another output. The form is built again at it, as on a desktop whose resolution changed; a
// form that keeps its size in its own pixels is laid out again at the new scale all the same.
void FormWindow::follow_scale() {
  form_.dpi_changed(platform::Key(), 96 * gtk_widget_get_scale_factor(window_));
  set_bounds(left_, top_, width_, height_);
}

// The output that holds the middle of the window, or the nearest one, carries it; a layer surface
// knows no desktop coordinates, only its output and its margins on it. A surface changes outputs
// by being made anew, which ends the pointer's hold on it, so during a drag it stays on its output
// and changes at the drag's end.
void FormWindow::place_on_output() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor =
      gdk_display_get_monitor_at_point(display, left_ + logical_length(width_, scale_) / 2,
                                       top_ + logical_length(height_, scale_) / 2);
  GtkWindow* window = GTK_WINDOW(window_);
  if (monitor != nullptr && !drag_.travel) {
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    output_left_ = area.x;
    output_top_ = area.y;
    if (gtk_layer_get_monitor(window) != monitor)
      gtk_layer_set_monitor(window, monitor);
  }
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, left_ - output_left_);
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, top_ - output_top_);
}

void FormWindow::set_visible(bool visible) {
  if (visible) {
    // Watched from before the first press, whose motion reaches us ahead of the press itself.
    PointerMotion::of_seat();
    apply_input_region();
    gtk_widget_show(window_);
  } else {
    gtk_widget_hide(window_);
  }
}

void FormWindow::invalidate() {
  paint_pending_ = true;
  gtk_widget_queue_draw(window_);
}

void FormWindow::drawn(const TRect& area) {
  if (!painting_)
    redraw(area);
}

void FormWindow::redraw(const TRect& built_area) {
  const TRect area = logical_cover(built_area, scale_);
  gtk_widget_queue_draw_area(window_, area.Left, area.Top, area.Right - area.Left,
                             area.Bottom - area.Top);
}

void FormWindow::set_region(HRGN region, bool) {
  const TRect changed =
      united(bounds_of(region_, width_, height_), bounds_of(region, width_, height_));
  if (region != region_)
    DeleteObject(region_);
  region_ = region;
  apply_input_region();
  redraw(changed);
}

void FormWindow::apply_input_region() {
  cairo_region_t* input = cairo_region_create();
  const auto add = [&](const TRect& built) {
    const TRect area = logical_cover(built, scale_);
    const cairo_rectangle_int_t band{area.Left, area.Top, area.Right - area.Left,
                                     area.Bottom - area.Top};
    cairo_region_union_rectangle(input, &band);
  };
  if (region_ == nullptr) {
    add({0, 0, width_, height_});
  } else {
    for (const auto& rect : engine::region_of(region_).rects())
      add({rect.left, rect.top, rect.right, rect.bottom});
  }
  gtk_widget_input_shape_combine_region(window_, input);
  cairo_region_destroy(input);
}

// The face first catches up with a paint the form owes it; the compositor then gets the face
// inside the region and nothing outside it. GTK's context counts in logical pixels over a buffer
// of the surface's scale; in the face's own pixels the two scales cancel, and each pixel of the
// face is one of the buffer's.
void FormWindow::draw(cairo_t* cr) {
  if (paint_pending_) {
    paint_pending_ = false;
    painting_ = true;
    form_.paint_request(platform::Key(), face_);
    painting_ = false;
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, 1.0 / scale_, 1.0 / scale_);
  if (region_ != nullptr) {
    for (const auto& rect : engine::region_of(region_).rects())
      cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_clip(cr);
  }
  cairo_set_source_surface(cr, face_.image(), 0, 0);
  cairo_paint(cr);
}

// Double and triple presses reach GTK as a plain press first, which is the one delivered.
void FormWindow::deliver_press(const GdkEventButton& event) {
  if (event.type != GDK_BUTTON_PRESS)
    return;
  UINT message = 0;
  switch (event.button) {
    case GDK_BUTTON_PRIMARY:
      message = WM_LBUTTONDOWN;
      break;
    case GDK_BUTTON_MIDDLE:
      message = WM_MBUTTONDOWN;
      break;
    case GDK_BUTTON_SECONDARY:
      message = WM_RBUTTONDOWN;
      break;
    default:
      return;
  }
  form_.handle_message(
      platform::Key(), message, 0,
      make_mouse_l_param(built_coordinate(event.x, scale_), built_coordinate(event.y, scale_)));
}

// A press on the caption: the window follows the pointer while the button stays down.
LRESULT FormWindow::default_handling(TMessage& message) {
  if (message.Msg != WM_NCLBUTTONDOWN || message.WParam != HTCAPTION)
    return 0;
  GdkEvent* press = gtk_get_current_event();
  if (press == nullptr)
    return 0;
  if (press->type == GDK_BUTTON_PRESS && press->button.button == GDK_BUTTON_PRIMARY) {
    drag_ = {};
    drag_.travel.emplace(TPoint{left_, top_}, press->button.x, press->button.y, surface_origin_);
    if (PointerMotion* motion = PointerMotion::of_seat()) {
      drag_.by_pointer_motion = true;
      motion->follow_from(press->button.time, [this](std::uint32_t time_ms, double dx, double dy) {
        call_guarded([&] { pointer_moved(time_ms, dx, dy); });
      });
    }
  }
  gdk_event_free(press);
  return 0;
}

void FormWindow::pointer_moved(std::uint32_t time_ms, double dx, double dy) {
  if (!drag_.travel)
    return;
  drag_.travel->stepped(time_ms, dx, dy);
  move_to(drag_.travel->place().x, drag_.travel->place().y);
}

void FormWindow::follow_pointer(const GdkEventMotion& event) {
  if (!drag_.travel || (event.state & GDK_BUTTON1_MASK) == 0)
    return;
  drag_.travel->pointed(event.time, event.x, event.y);
  move_to(drag_.travel->place().x, drag_.travel->place().y);
}

void FormWindow::end_drag() {
  if (!drag_.travel)
    return;
  if (drag_.by_pointer_motion)
    PointerMotion::of_seat()->stop();
  surface_origin_ = drag_.travel->origin();
  drag_ = {};
  place_on_output();
  form_.drag_ended(platform::Key());
}

// The compositor closes a surface whose output goes away, even while a button holds the pointer
// on it, when the surface stays on its output for the drag. The output's removal has reached us
// by the time the event loop is idle again, and with it the clock's way onto another output: the
// drag ends there and the surface is made anew.
void FormWindow::reopen_surface() {
  reopening_ = 0;
  end_drag();
  if (gtk_widget_get_visible(window_)) {
    gtk_widget_hide(window_);
    place_on_output();
    gtk_widget_show(window_);
  }
}

void FormWindow::move_to(int left, int top) {
  if (left == left_ && top == top_)
    return;
  left_ = left;
  top_ = top;
  place_on_output();
  form_.window_moved(platform::Key(), left, top);
}

// GTK's callbacks: each keeps its failures on our side of GTK.
gboolean FormWindow::on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
  call_guarded([&] { self_of(self)->draw(cr); });
  return TRUE;
}

gboolean FormWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  call_guarded([&] { self_of(self)->deliver_press(*event); });
  return TRUE;
}

gboolean FormWindow::on_button_release(GtkWidget*, GdkEventButton* event, gpointer self) {
  if (event->button == GDK_BUTTON_PRIMARY)
    call_guarded([&] { self_of(self)->end_drag(); });
  return TRUE;
}

gboolean FormWindow::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  call_guarded([&] { self_of(self)->follow_pointer(*event); });
  return TRUE;
}

void FormWindow::on_scale_factor(GObject*, GParamSpec*, gpointer self) {
  call_guarded([&] { self_of(self)->follow_scale(); });
}

// A closed surface would destroy the window, leaving a running clock that shows nothing.
gboolean FormWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  FormWindow* window = self_of(self);
  if (window->reopening_ == 0)
    window->reopening_ = g_idle_add(guarded<on_surface_closed, G_SOURCE_REMOVE>(), self);
  return TRUE;
}

gboolean FormWindow::on_surface_closed(gpointer self) {
  call_guarded([&] { self_of(self)->reopen_surface(); });
  return G_SOURCE_REMOVE;
}

}  // namespace vcl::wayland

namespace vcl::platform {

// An injected window fault fails here, as a compositor out of resources would.
std::unique_ptr<FormWindow> create_form_window(TForm& form, HWND owner,
                                               const FormWindowStyle& style) {
  if (take_backend_fault(BackendStep::kWindow))
    throw BackendError("Cannot create the window: the compositor is out of resources");
  return std::make_unique<wayland::FormWindow>(form, owner, style);
}

}  // namespace vcl::platform
