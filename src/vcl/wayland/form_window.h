#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "vcl/drag_travel.h"
#include "vcl/platform/backend.h"
#include "vcl/wayland/face.h"
#include "vcl/wayland/pointer_motion.h"

namespace vcl::wayland {

// A form's window on a Wayland desktop with layer-shell: a surface on the top layer, above
// ordinary windows and below a fullscreen one, anchored at the top-left corner of the output
// that holds its place, with its place as the margins from that corner. It never takes the
// keyboard. Its picture is the face inside the form's region and transparent outside, and only
// the region takes input, so a press beside the shape reaches the window below.
//
// The form's place is in the desktop's logical pixels, as the margins and the outputs are; its
// size, its region and its client coordinates are in the surface's buffer pixels, as the form is
// built at the output's scale (96 pixels per inch at 1). So the surface is the form's size
// divided by the scale, and its buffer shows the face pixel for pixel.
class FormWindow final : public platform::FormWindow {
 public:
  FormWindow(TForm& form, HWND owner, const platform::FormWindowStyle& style);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const override { return handle_; }
  void set_bounds(int left, int top, int width, int height) override;
  void set_visible(bool visible) override;
  void invalidate() override;
  DrawingSurface& direct_surface() override { return face_; }
  LRESULT default_handling(TMessage& message) override;

  // Takes the region object over and frees the one it held; null shows the whole window.
  void set_region(HRGN region, bool redraw);
  GtkWidget* widget() const { return window_; }

  // The form window with that handle, or null.
  static FormWindow* find(HWND handle);

 private:
  // A left press that moves the window with the pointer from its first motion on; a press the
  // pointer leaves where it was moves nothing.
  struct Drag {
    std::optional<DragTravel> travel;
    bool by_pointer_motion = false;
  };

  static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean on_button_press(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean on_button_release(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean on_motion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static void on_scale_factor(GObject* widget, GParamSpec* property, gpointer self);
  static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean on_surface_closed(gpointer self);

  void draw(cairo_t* cr);
  void deliver_press(const GdkEventButton& event);
  void follow_pointer(const GdkEventMotion& event);
  void pointer_moved(std::uint32_t time_ms, double dx, double dy);
  void move_to(int left, int top);
  void end_drag();
  void reopen_surface();
  void place_on_output();
  void apply_input_region();
  void drawn(const TRect& area);
  void redraw(const TRect& built_area);
  void follow_scale();
  int built_scale() const;

  TForm& form_;
  HWND handle_;
  HWND owner_;
  GtkWidget* window_;
  Face face_;
  HRGN region_ = nullptr;
  Drag drag_;
  // What the compositor's surface coordinates count from during a drag, as the last drag by steps
  // showed it; until one has, the protocol's reading.
  SurfaceOrigin surface_origin_ = SurfaceOrigin::kWhereStanding;
  // The idle call that shows the clock again after the compositor closed its surface.
  guint reopening_ = 0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  // Buffer pixels to a logical pixel that the size and the region are built at.
  int scale_ = 1;
  // Where the output that holds the place starts on the desktop; margins count from there.
  int output_left_ = 0;
  int output_top_ = 0;
  bool paint_pending_ = true;
  bool painting_ = false;
};

}  // namespace vcl::wayland
