#include "vcl/fltk/window_surface.h"
#include "vcl/fltk/fl_colors.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <map>

namespace vcl::fltk {
namespace {

constexpr Fl_Font kRegularFace = FL_FREE_FONT;
constexpr Fl_Font kBoldFace = FL_FREE_FONT + 1;

// Whatever face the form names, the text is drawn in one sans-serif family. Its condensed cut
// fits "00:00" into the time box's 36 pixels as the face the clock was designed with did; where
// that cut is missing fontconfig takes the monospaced one, which every DejaVu install has. The
// leading letter is FLTK's style mark (' ' plain, 'B' bold).
Fl_Font face_for(const TFont& font) {
  static bool registered = false;
  if (!registered) {
    Fl::set_font(kRegularFace, " DejaVu Sans Condensed,DejaVu Sans Mono");
    Fl::set_font(kBoldFace, "BDejaVu Sans Condensed,DejaVu Sans Mono");
    registered = true;
  }
  return font.Bold ? kBoldFace : kRegularFace;
}

struct TextMetrics {
  int pixel_size;
  int line_height;
};

// A negative height gives the characters' own height, a positive one the whole line; the clock's
// font was laid out as 13-pixel characters on a 16-pixel line.
TextMetrics metrics_of(const TFont& font) {
  if (font.Height < 0)
    return {-font.Height, (-font.Height * 16 + 6) / 13};
  return {(font.Height * 13 + 8) / 16, font.Height};
}

// Leaves FLTK's current font and colour as they were: a tick may draw the time box while a menu
// or dialog is measuring and drawing its own labels.
class DrawingStateKeeper {
 public:
  DrawingStateKeeper() : font_(fl_font()), size_(fl_size()), color_(fl_color()) {}
  ~DrawingStateKeeper() {
    if (size_ > 0)
      fl_font(font_, size_);
    fl_color(color_);
  }
  DrawingStateKeeper(const DrawingStateKeeper&) = delete;
  DrawingStateKeeper& operator=(const DrawingStateKeeper&) = delete;

 private:
  Fl_Font font_;
  Fl_Fontsize size_;
  Fl_Color color_;
};

std::map<Fl_Window*, WindowSurface*>& face_holders() {
  static std::map<Fl_Window*, WindowSurface*> holders;
  return holders;
}

// Draws into `face` until it goes: FLTK's drawing goes wherever fl_window points.
class FaceDrawing {
 public:
  explicit FaceDrawing(Pixmap face) : window_(fl_window) {
    fl_window = face;
    fl_push_no_clip();
  }
  ~FaceDrawing() {
    fl_pop_clip();
    fl_window = window_;
  }
  FaceDrawing(const FaceDrawing&) = delete;
  FaceDrawing& operator=(const FaceDrawing&) = delete;

 private:
  Window window_;
};

}  // namespace

WindowSurface::WindowSurface(Fl_Window* window) : window_(window) {
  face_holders()[window] = this;
}

WindowSurface::~WindowSurface() {
  if (window_ == nullptr)
    return;
  face_holders().erase(window_);
  if (face_ != 0) {
    XFreeGC(fl_display, gc_);
    XFreePixmap(fl_display, face_);
  }
}

// FLTK draws text through its own context, which a window makes once it is first current.
WindowSurface* WindowSurface::face_holder() {
  Fl_Window* target = window_ != nullptr ? window_ : Fl_Window::current();
  const auto holder = face_holders().find(target);
  if (holder == face_holders().end() || !target->shown())
    return nullptr;
  if (fl_gc == nullptr)
    target->make_current();
  holder->second->prepare_face();
  return holder->second;
}

// A face of the window's size, set as its background. The window no longer asks for exposures:
// the server repaints them from the face by itself.
void WindowSurface::prepare_face() {
  if (face_ != 0 && face_width_ == window_->w() && face_height_ == window_->h())
    return;
  const Window xid = fl_xid(window_);
  if (face_ != 0) {
    XFreePixmap(fl_display, face_);
  } else {
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, xid, &attributes);
    XSelectInput(fl_display, xid, attributes.your_event_mask & ~ExposureMask);
  }
  face_width_ = window_->w();
  face_height_ = window_->h();
  face_ = XCreatePixmap(fl_display, xid, face_width_, face_height_, fl_visual->depth);
  if (gc_ == nullptr)
    gc_ = XCreateGC(fl_display, face_, 0, nullptr);
  XSetWindowBackgroundPixmap(fl_display, xid, face_);
}

// A context of the face's own, so a fill costs the server no more than its colour, when new,
// and the rectangle.
void WindowSurface::fill_face(int left, int top, int width, int height, TColor rgb) {
  XSetForeground(fl_display, gc_, fl_xpixel(to_fl_color(rgb)));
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

void WindowSurface::text_out(int x, int y, std::string_view text, const TFont& font,
                             TColor text_rgb, TColor background_rgb) {
  WindowSurface* holder = face_holder();
  if (holder == nullptr)
    return;
  const TextMetrics metrics = metrics_of(font);
  const int length = static_cast<int>(text.size());
  DrawingStateKeeper keeper;
  fl_font(face_for(font), metrics.pixel_size);
  const int width = static_cast<int>(std::ceil(fl_width(text.data(), length)));
  holder->fill_face(x, y, width, metrics.line_height, background_rgb);
  {
    FaceDrawing drawing(holder->face_);
    const int baseline = y + (metrics.line_height - fl_height()) / 2 + fl_height() - fl_descent();
    fl_color(to_fl_color(text_rgb));
    fl_draw(text.data(), length, x, baseline);
  }
  holder->show(x, y, width, metrics.line_height);
}

}  // namespace vcl::fltk
