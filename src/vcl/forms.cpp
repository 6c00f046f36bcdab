/*
 * TForm keeps its place, size, colour, font, caption and styles in fields, and makes its platform
 * window only when Handle() is first needed, pushing the bounds to it then and on each later
 * change. Backend calls, which only a Key holder can make, turn input into messages routed Perform
 * → WndProc → a registered handler or DefaultHandler. They also point the canvas at the paint
 * surface for OnPaint and turn resolution changes into font rescaling. User handlers run inside
 * run_handler, through which their exceptions reach Application's report. Forms list themselves in
 * Screen for as long as they live.
 */
#include "vcl/forms.h"

#include <algorithm>
#include <cmath>

#include "vcl/application.h"
#include "vcl/platform/backend.h"

namespace vcl {

namespace {
// The same value the header gives color_ by default.
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
}

TForm::TForm(TComponent* owner) : TComponent(owner) {
  // Without a Screen the form keeps 96 ppi and is listed nowhere.
  if (Screen != nullptr) {
    current_ppi_ = Screen->PixelsPerInch();
    Screen->forms_.push_back(this);
  }
  color_ = clBtnFace;
  canvas_.Brush().Color = color_;
  canvas_.Font() = font_;
  // The canvas asks for its surface on each use: the paint surface during a paint request, the
  // window's direct surface otherwise.
  canvas_.set_surface_source([this]() -> DrawingSurface& { return current_surface(); });
}

TForm::~TForm() {
  if (Screen != nullptr)
    std::erase(Screen->forms_, this);
}

HWND TForm::Handle() {
  if (!window_) {
    // The style is read only here, so later SetBorderStyle, SetFormStyle or SetCaption calls do
    // not reach an existing window.
    platform::FormWindowStyle style;
    style.borderless = border_style_ == TFormBorderStyle::bsNone;
    style.stay_on_top = form_style_ == TFormStyle::fsStayOnTop;
    style.caption = caption_;
    window_ = platform::create_form_window(*this, Application->Handle(), style);
    // Bounds set before the window existed take effect now.
    apply_bounds();
  }
  return window_->handle();
}

void TForm::apply_bounds() {
  if (window_)
    window_->set_bounds(left_, top_, width_, height_);
}

TRect TForm::desktop_bounds() const {
  return desktop_bounds(width_, height_);
}

TRect TForm::desktop_bounds(int width, int height) const {
  // Only the size goes through desktop_length; the corner is used as it stands.
  return {left_, top_, left_ + platform::desktop_length(width, current_ppi_),
          top_ + platform::desktop_length(height, current_ppi_)};
}

void TForm::SetLeft(int left) {
  left_ = left;
  apply_bounds();
}

void TForm::SetTop(int top) {
  top_ = top;
  apply_bounds();
}

void TForm::SetWidth(int width) {
  width_ = width;
  apply_bounds();
}

void TForm::SetHeight(int height) {
  height_ = height;
  apply_bounds();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  apply_bounds();
}

void TForm::SetColor(TColor color) {
  // An unchanged colour causes no repaint.
  if (color == color_)
    return;
  color_ = color;
  canvas_.Brush().Color = color;
  if (window_)
    window_->invalidate();
}

void TForm::SetFont(const TFont& font) {
  // Unlike SetColor, this does not invalidate the window.
  font_ = font;
  canvas_.Font() = font;
}

void TForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
}

void TForm::scale_from_design(int design_pixels_per_inch) {
  // The font at this moment becomes the base for all later scaling, so repeated resolution changes
  // never compound rounding.
  design_font_ = font_;
  design_ppi_ = design_pixels_per_inch;
  scale_font();
}

void TForm::scale_font() {
  // design_ppi_ stays 0 until scale_from_design runs, so forms that never called it keep their
  // font.
  if (design_ppi_ == 0)
    return;
  TFont scaled = design_font_;
  if (current_ppi_ != design_ppi_) {
    // A height of 13 designed at 96 ppi and shown at 144 gives 13 × 144 / 96 = 19.5, rounded to
    // 20.
    scaled.Height = static_cast<int>(
        std::lround(static_cast<double>(design_font_.Height) * current_ppi_ / design_ppi_));
  }
  SetFont(scaled);
}

void TForm::dpi_changed(platform::Key, int pixels_per_inch) {
  // Non-positive resolutions and repeats of the current one are ignored.
  if (pixels_per_inch == current_ppi_ || pixels_per_inch <= 0)
    return;
  const int old_ppi = current_ppi_;
  current_ppi_ = pixels_per_inch;
  // The font is scaled before the handler runs, so the handler already sees the new font.
  scale_font();
  run_handler([&] {
    if (OnAfterMonitorDpiChanged)
      OnAfterMonitorDpiChanged(this, old_ppi, pixels_per_inch);
  });
}

void TForm::Show() {
  Handle();
  visible_ = true;
  window_->set_visible(true);
}

void TForm::Close() {
  // Closing the main form ends the application and leaves its window as it is.
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  visible_ = false;
  if (window_)
    window_->set_visible(false);
}

LRESULT TForm::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage message{msg, wparam, lparam, 0};
  WndProc(message);
  return message.Result;
}

void TForm::set_message_handler(UINT msg, std::function<void(TMessage&)> handler) {
  message_handlers_[msg] = std::move(handler);
}

void TForm::WndProc(TMessage& message) {
  // A registered handler replaces the default handling entirely, the window's default_handling
  // included.
  if (auto handler = message_handlers_.find(message.Msg); handler != message_handlers_.end()) {
    handler->second(message);
    return;
  }
  DefaultHandler(message);
}

void TForm::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      MouseDown(TMouseButton::mbLeft, ssLeft, message.LParam);
      break;
    case WM_LBUTTONDBLCLK:
      // A double click reaches MouseDown as a press with ssDouble added.
      MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, message.LParam);
      break;
    case WM_RBUTTONDOWN:
      MouseDown(TMouseButton::mbRight, ssRight, message.LParam);
      break;
    case WM_MBUTTONDOWN:
      MouseDown(TMouseButton::mbMiddle, ssMiddle, message.LParam);
      break;
    default:
      break;
  }
  // Without a window, Result keeps the 0 that Perform started it with.
  if (window_)
    message.Result = window_->default_handling(message);
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, LPARAM lparam) {
  if (OnMouseDown)
    OnMouseDown(this, button, shift, mouse_x(lparam), mouse_y(lparam));
}

void TForm::handle_message(platform::Key, UINT msg, WPARAM wparam, LPARAM lparam) {
  run_handler([&] { Perform(msg, wparam, lparam); });
}

void TForm::paint_request(platform::Key, DrawingSurface& surface) {
  // The pointer is set only for the duration of the paint, so drawing outside it goes to the
  // direct surface.
  paint_surface_ = &surface;
  run_handler([&] {
    if (OnPaint)
      OnPaint(this);
  });
  paint_surface_ = nullptr;
}

void TForm::window_moved(platform::Key, int left, int top) {
  // Only the fields change, without apply_bounds, so a move reported by the desktop is not sent
  // back to the window.
  left_ = left;
  top_ = top;
}

void TForm::drag_ended(platform::Key) {
  run_handler([&] {
    if (drag_end_handler_)
      drag_end_handler_(this);
  });
}

void TForm::settle_place() {
  if (window_)
    window_->settle_place();
}

void TForm::DoCreate() {
  run_handler([&] {
    if (OnCreate)
      OnCreate(this);
  });
}

DrawingSurface& TForm::current_surface() {
  if (paint_surface_ != nullptr)
    return *paint_surface_;
  // Outside a paint request, drawing creates the window if it does not exist yet.
  Handle();
  return window_->direct_surface();
}

}  // namespace vcl
