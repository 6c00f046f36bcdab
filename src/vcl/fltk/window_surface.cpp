#include "vcl/fltk/window_surface.h"
#include "vcl/fltk/fltk_internals.h"
#include "vcl/fltk/stand_in_font.h"
#include "vcl/fltk/window_visual.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <map>

namespace vcl::fltk {
namespace {

// Leaves FLTK's current font as it was: a tick may draw the time box while a menu or dialog is
// measuring its own labels. The colour is not kept: FLTK sets one before each thing it draws, and
// before the first it holds none that could be read back.
class DrawingStateKeeper {
 public:
  DrawingStateKeeper() : font_(fl_font()), size_(fl_size()) {}
  ~DrawingStateKeeper() {
    if (size_ > 0)
      fl_font(font_, size_);
  }
  DrawingStateKeeper(const DrawingStateKeeper&) = delete;
  DrawingStateKeeper& operator=(const DrawingStateKeeper&) = delete;

 private:
  Fl_Font font_;
  Fl_Fontsize size_;
};

std::map<Fl_Window*, WindowSurface*>& face_holders() {
  static std::map<Fl_Window*, WindowSurface*> holders;
  return holders;
}

// One colour component placed under the visual's mask for it.
unsigned long component(unsigned value, unsigned long mask) {
  if (mask == 0)
    return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0)
    ++shift;
  const unsigned long top = mask >> shift;
  return ((value * top + 127) / 255) << shift;
}

}  // namespace

WindowSurface::WindowSurface(Fl_Window* window) : window_(window) {
  face_holders()[window] = this;
}

WindowSurface::~WindowSurface() {
  if (window_ == nullptr) {
    if (WindowSurface* holder = holder_of(Fl_Window::current());
        holder != nullptr && holder->on_painted_)
      holder->on_painted_();
    return;
  }
  face_holders().erase(window_);
  if (face_ == 0)
    return;
  XftDrawDestroy(text_draw_);
  XFreeGC(fl_display, clear_gc_);
  XFreeGC(fl_display, gc_);
  XFreePixmap(fl_display, face_);
}

bool WindowSurface::has_alpha() const {
  return shaped_window_visual().has_alpha;
}

WindowSurface* WindowSurface::holder_of(Fl_Window* window) {
  const auto holder = face_holders().find(window);
  return holder == face_holders().end() ? nullptr : holder->second;
}

WindowSurface* WindowSurface::face_holder() {
  Fl_Window* target = window_ != nullptr ? window_ : Fl_Window::current();
  WindowSurface* holder = holder_of(target);
  if (holder == nullptr || !target->shown())
    return nullptr;
  holder->prepare_face();
  return holder;
}

void WindowSurface::make_face() {
  if (window_ != nullptr && window_->shown())
    prepare_face();
}

// A face of the window's size, set as its background. The window no longer asks for exposures:
// the server repaints them from the face by itself. FLTK holds back a window's paint requests
// until its first exposure, which now never comes; nothing is left to wait for.
void WindowSurface::prepare_face() {
  stop_waiting_for_exposure(*window_);
  if (face_ != 0 && face_width_ == window_->w() && face_height_ == window_->h())
    return;
  const WindowVisual& visual = shaped_window_visual();
  const Window xid = fl_xid(window_);
  const Pixmap old_face = face_;
  face_width_ = window_->w();
  face_height_ = window_->h();
  face_ = XCreatePixmap(fl_display, xid, face_width_, face_height_, visual.depth);
  if (old_face != 0) {
    XftDrawChange(text_draw_, face_);
    XFreePixmap(fl_display, old_face);
  } else {
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, xid, &attributes);
    XSelectInput(fl_display, xid, attributes.your_event_mask & ~ExposureMask);
    gc_ = XCreateGC(fl_display, face_, 0, nullptr);
    clear_gc_ = XCreateGC(fl_display, face_, 0, nullptr);
    text_draw_ = XftDrawCreate(fl_display, face_, visual.visual, visual.colormap);
    clip_to_visible_part();
  }
  clear_face();
  XSetWindowBackgroundPixmap(fl_display, xid, face_);
}

void WindowSurface::set_visible_part(const std::vector<XRectangle>& part) {
  visible_part_ = part;
  if (face_ == 0)
    return;
  clip_to_visible_part();
  clear_face();
}

void WindowSurface::clip_to_visible_part() {
  if (!has_alpha())
    return;
  XSetClipRectangles(fl_display, gc_, 0, 0, visible_part_.data(),
                     static_cast<int>(visible_part_.size()), YXBanded);
  XftDrawSetClipRectangles(text_draw_, 0, 0, visible_part_.data(),
                           static_cast<int>(visible_part_.size()));
}

// Where pixels carry alpha, whatever is not drawn shows the desktop beneath.
void WindowSurface::clear_face() {
  if (!has_alpha())
    return;
  XFillRectangle(fl_display, face_, clear_gc_, 0, 0, face_width_, face_height_);
}

unsigned long WindowSurface::pixel_of(TColor rgb) const {
  const Visual* visual = shaped_window_visual().visual;
  const unsigned long colour = component(rgb & 0xFF, visual->red_mask) |
                               component((rgb >> 8) & 0xFF, visual->green_mask) |
                               component((rgb >> 16) & 0xFF, visual->blue_mask);
  if (!has_alpha())
    return colour;
  const unsigned long opaque =
      0xFFFFFFFFUL & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
  return colour | opaque;
}

// A context of the face's own, so a fill costs the server no more than its colour, when new,
// and the rectangle.
void WindowSurface::fill_face(int left, int top, int width, int height, TColor rgb) {
  XSetForeground(fl_display, gc_, pixel_of(rgb));
  XFillRectangle(fl_display, face_, gc_, left, top, width, height);
}

void WindowSurface::show(int left, int top, int width, int height) {
  XClearArea(fl_display, fl_xid(window_), left, top, width, height, False);
}

void WindowSurface::fill_rect(const TRect& rect, TColor rgb) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
    return;
  WindowSurface* holder = face_holder();
  if (holder == nullptr)
    return;
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  holder->fill_face(rect.Left, rect.Top, width, height, rgb);
  holder->show(rect.Left, rect.Top, width, height);
}

// FLTK picks and measures the face; the glyphs go onto the face through Xft directly, as FLTK's
// own text drawing works for its visual only.
void WindowSurface::text_out(int x, int y, std::string_view text, const TFont& font,
                             TColor text_rgb, TColor background_rgb) {
  WindowSurface* holder = face_holder();
  if (holder == nullptr)
    return;
  DrawingStateKeeper keeper;
  const StandInFont stand_in = stand_in_font(font);
  fl_font(stand_in.face, stand_in.size);
  const int length = static_cast<int>(text.size());
  const int width = stand_in.pen_x + static_cast<int>(std::ceil(fl_width(text.data(), length)));
  holder->fill_face(x, y, width, stand_in.line_height, background_rgb);
  const WindowVisual& visual = shaped_window_visual();
  const XRenderColor wanted{static_cast<unsigned short>((text_rgb & 0xFF) * 257),
                            static_cast<unsigned short>(((text_rgb >> 8) & 0xFF) * 257),
                            static_cast<unsigned short>(((text_rgb >> 16) & 0xFF) * 257), 0xFFFF};
  XftColor colour{};
  XftColorAllocValue(fl_display, visual.visual, visual.colormap, &wanted, &colour);
  XftDrawStringUtf8(holder->text_draw_, &colour, current_xft_font(), x + stand_in.pen_x,
                    y + stand_in.baseline, reinterpret_cast<const FcChar8*>(text.data()), length);
  XftColorFree(fl_display, visual.visual, visual.colormap, &colour);
  holder->show(x, y, width, stand_in.line_height);
}

}  // namespace vcl::fltk
