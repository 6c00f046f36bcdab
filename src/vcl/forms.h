#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "vcl/component.h"
#include "vcl/graphics.h"
#include "vcl/types.h"

namespace vcl {

namespace platform {
class FormWindow;
class Key;
}  // namespace platform

class TApplication;

using TNotifyEvent = std::function<void(TComponent* sender)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned { ssLeft = 1, ssRight = 2, ssMiddle = 4, ssDouble = 8 };
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMonitorDpiChangedEvent =
    std::function<void(TComponent* sender, int old_pixels_per_inch, int new_pixels_per_inch)>;

enum class TFormBorderStyle { bsSizeable, bsNone };
enum class TFormStyle { fsNormal, fsStayOnTop };

// A top-level window with a canvas. Its native window is made on demand by Handle(); until then
// the form keeps its properties and applies them when the window appears.
class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  HWND Handle();
  bool HandleAllocated() const { return window_ != nullptr; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  // Place and size in one step, so the desktop never sees the one without the other.
  void SetBounds(int left, int top, int width, int height);
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  // Where the form stands on the desktop, in the desktop's pixels: its size there is its own
  // except on a desktop laid out in logical pixels (platform::desktop_length).
  TRect desktop_bounds() const;
  // Where the form would stand on the desktop at that size, its top-left corner kept.
  TRect desktop_bounds(int width, int height) const;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFont& Font() { return font_; }
  // The form's font is copied into the canvas whenever it changes.
  void SetFont(const TFont& font);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void SetBorderStyle(TFormBorderStyle style) { border_style_ = style; }
  void SetFormStyle(TFormStyle style) { form_style_ = style; }
  // Scales the font from the resolution the form was designed at to the screen's; the font set
  // before is the designed one, and a later change of resolution scales it again from there.
  void scale_from_design(int design_pixels_per_inch);
  // The resolution of the screen the form stands on, pixels per inch (96 at 100 %).
  int CurrentPPI() const { return current_ppi_; }

  TCanvas& Canvas() { return canvas_; }
  bool Visible() const { return visible_; }
  void Show();
  void Close();

  // Sends a message through the form's own handling, synchronously.
  LRESULT Perform(UINT msg, WPARAM wparam, LPARAM lparam);

  TNotifyEvent OnCreate;
  TNotifyEvent OnPaint;
  TMouseEvent OnMouseDown;
  // After the form's resolution changed (moved to another monitor, or the desktop's scale set
  // anew) and its font was scaled to the new one.
  TMonitorDpiChangedEvent OnAfterMonitorDpiChanged;

  // Backend entry points: input, paint requests and moves made by the desktop. Exceptions that
  // escape the handlers reach Application's report here, as they would in the message loop. Only
  // a backend holds the key.
  void handle_message(platform::Key, UINT msg, WPARAM wparam, LPARAM lparam);
  void paint_request(platform::Key, DrawingSurface& surface);
  void window_moved(platform::Key, int left, int top);
  void dpi_changed(platform::Key, int pixels_per_inch);
  // The user let go of the window after moving it; once per drag, whatever the motions.
  void drag_ended(platform::Key);

  // Runs as an event handler at the end of each drag.
  void set_drag_end_handler(TNotifyEvent handler) { drag_end_handler_ = std::move(handler); }
  // Left and Top take the place where the window really stands once the desktop has answered the
  // last change of its size; a window manager may keep the window elsewhere than asked.
  void settle_place();

 protected:
  // A message the form handles itself instead of the default handling.
  void set_message_handler(UINT msg, std::function<void(TMessage&)> handler);

 private:
  friend class TApplication;

  // Runs OnCreate once the form and its components are loaded.
  void DoCreate();
  void WndProc(TMessage& message);
  void DefaultHandler(TMessage& message);
  void MouseDown(TMouseButton button, TShiftState shift, LPARAM lparam);
  DrawingSurface& current_surface();
  void apply_bounds();
  void scale_font();

  std::unique_ptr<platform::FormWindow> window_;
  std::map<UINT, std::function<void(TMessage&)>> message_handlers_;
  TNotifyEvent drag_end_handler_;
  TCanvas canvas_;
  DrawingSurface* paint_surface_ = nullptr;
  TFont font_;
  TFont design_font_;
  int design_ppi_ = 0;
  int current_ppi_ = 96;
  std::string caption_;
  TColor color_ = static_cast<TColor>(0x8000000F);
  TFormBorderStyle border_style_ = TFormBorderStyle::bsSizeable;
  TFormStyle form_style_ = TFormStyle::fsNormal;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
};

}  // namespace vcl
