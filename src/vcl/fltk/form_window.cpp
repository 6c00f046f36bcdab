#include "vcl/fltk/form_window.h"

#include <FL/x.H>
#include <X11/extensions/shape.h>

#include <map>

#include "rtl/warnings.h"
#include "vcl/engine/region_objects.h"
#include "vcl/fltk/window_drag.h"
#include "vcl/fltk/window_icon.h"
#include "vcl/fltk/window_placement.h"
#include "vcl/fltk/x_display.h"
#include "vcl/fltk/x_window.h"
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/regions.h"

namespace vcl::fltk {
namespace {

std::map<HWND, FormWindow*>& form_windows() {
  static std::map<HWND, FormWindow*> windows;
  return windows;
}

// Without the SHAPE extension the clock still runs, as a square; the user is told once why.
bool shapes_supported() {
  static const bool supported = [] {
    int event_base = 0;
    int error_base = 0;
    const bool present = XShapeQueryExtension(display(), &event_base, &error_base) != 0;
    if (!present)
      rtl::report_warning("the X server has no SHAPE extension; the clock shows as a square");
    return present;
  }();
  return supported;
}

// Drawing before the window exists has nowhere to go; the first exposure paints it all.
class NoSurface final : public DrawingSurface {
 public:
  void fill_rect(const TRect&, TColor) override {}
  void text_out(int, int, std::string_view, const TFont&, TColor, TColor) override {}
};

PlacementReport report_of(const XEvent* event) {
  if (event != nullptr && event->type == MapNotify)
    return PlacementReport::kMapped;
  if (event != nullptr && event->type == ReparentNotify)
    return PlacementReport::kReparented;
  return PlacementReport::kConfigured;
}

// An owned window has no taskbar button of its own.
std::vector<const char*> states_for(const platform::FormWindowStyle& style) {
  std::vector<const char*> states;
  if (style.stay_on_top)
    states.push_back("_NET_WM_STATE_ABOVE");
  states.push_back("_NET_WM_STATE_SKIP_TASKBAR");
  states.push_back("_NET_WM_STATE_SKIP_PAGER");
  return states;
}

}  // namespace

FormWindow::FormWindow(TForm& form, HWND owner, const platform::FormWindowStyle& style)
    : form_(form),
      view_(form, form.Left(), form.Top(), form.Width(), form.Height()),
      direct_surface_(&view_),
      caption_(style.caption),
      states_(states_for(style)),
      handle_(to_handle(reserve_window_id())),
      owner_(owner) {
  if (style.borderless)
    view_.clear_border();
  form_windows()[handle_] = this;
  direct_surface_.set_on_painted([this] { painted(); });
  view_.set_on_mapped([this] {
    announce_states();
    apply_shape();
  });
  view_.set_on_placed([this](int left, int top) { placed(left, top); });
}

FormWindow::~FormWindow() {
  form_windows().erase(handle_);
  view_.hide();
  DeleteObject(region_);
}

FormWindow* FormWindow::find(HWND handle) {
  auto found = form_windows().find(handle);
  return found == form_windows().end() ? nullptr : found->second;
}

bool FormWindow::created() {
  return view_.shown();
}

// A tool of the application, not a dialog: the window group and client leader bind it to the
// application window, which is never mapped, so no manager is asked to keep it above a window
// it cannot see. It takes no keyboard focus, as it handles no keys.
void FormWindow::create() {
  XWindowSetup setup;
  setup.name = caption_;
  setup.id = to_window(handle_);
  setup.group_leader = to_window(owner_);
  setup.takes_focus = false;
  setup.type = "_NET_WM_WINDOW_TYPE_UTILITY";
  setup.states = states_;
  setup.placed_by_user = true;
  setup.shaped = true;
  create_x_window(view_, setup);
  set_window_icon(setup.id);
}

// Before the window exists only FLTK's record of the geometry changes; the window is then made
// with the last of it.
void FormWindow::set_bounds(int left, int top, int width, int height) {
  view_.place(left, top, width, height);
}

void FormWindow::set_visible(bool visible) {
  if (!created()) {
    if (!visible)
      return;
    create();
  }
  const Window xid = fl_xid(&view_);
  if (!visible) {
    XWithdrawWindow(display(), xid, fl_screen);
    XFlush(display());
    return;
  }
  // A window manager drops the state of a window it lets go, and reads it again when the window
  // comes back.
  if (!view_.visible()) {
    std::vector<Atom> states;
    for (const char* state : states_)
      states.push_back(atom(state));
    set_atom_list(xid, atom("_NET_WM_STATE"), states);
  }
  apply_shape();
  view_.show();
}

DrawingSurface& FormWindow::direct_surface() {
  static NoSurface nowhere;
  if (!created())
    return nowhere;
  return direct_surface_;
}

void FormWindow::placed(int left, int top) {
  const PlacementAnswer answer =
      answer_placement(report_of(fl_xevent), left, top, form_.Left(), form_.Top());
  if (!answer.ask_again) {
    if (answer.follow)
      form_.window_moved(platform::Key(), left, top);
    return;
  }
  const int wanted_left = form_.Left();
  const int wanted_top = form_.Top();
  form_.window_moved(platform::Key(), left, top);
  XMoveWindow(display(), fl_xid(&view_), wanted_left, wanted_top);
  XFlush(display());
}

// A window manager that took the window before reading its state learns it here.
void FormWindow::announce_states() {
  constexpr long kAdd = 1;
  constexpr long kFromApplication = 1;
  const Window xid = fl_xid(&view_);
  for (std::size_t i = 0; i < states_.size(); i += 2) {
    const long second = i + 1 < states_.size() ? static_cast<long>(atom(states_[i + 1])) : 0;
    send_to_window_manager(xid, atom("_NET_WM_STATE"),
                           {kAdd, static_cast<long>(atom(states_[i])), second, kFromApplication});
  }
}

LRESULT FormWindow::default_handling(TMessage& message) {
  if (message.Msg == WM_NCLBUTTONDOWN && message.WParam == HTCAPTION)
    drag_window(view_);
  return 0;
}

// Where pixels carry alpha, a compositing manager shows the window's whole buffer, also what
// lies outside the shape, which the server never draws again. So the face is painted first,
// cleared outside the new region while the old shape still lets every old pixel be written,
// and only then is the window cut to the new shape; what that adds the server fills from the
// face. Elsewhere the shape goes first, and what it brings into view the server fills from the
// face, which already holds the whole picture: only a window without a face needs a paint.
void FormWindow::set_region(HRGN region, bool redraw) {
  if (region != region_)
    DeleteObject(region_);
  region_ = region;
  region_bands_ = visible_part();
  if (direct_surface_.has_alpha()) {
    direct_surface_.set_visible_part(region_bands_);
    shape_pending_ = true;
    view_.redraw();
    return;
  }
  apply_shape();
  if (redraw && !direct_surface_.has_face())
    view_.redraw();
}

void FormWindow::painted() {
  if (shape_pending_)
    apply_shape();
}

std::vector<XRectangle> FormWindow::visible_part() const {
  if (region_ == nullptr) {
    return {{0, 0, static_cast<unsigned short>(view_.w()), static_cast<unsigned short>(view_.h())}};
  }
  const auto& rects = engine::region_of(region_).rects();
  std::vector<XRectangle> bands;
  bands.reserve(rects.size());
  for (const auto& rect : rects) {
    bands.push_back({static_cast<short>(rect.left), static_cast<short>(rect.top),
                     static_cast<unsigned short>(rect.right - rect.left),
                     static_cast<unsigned short>(rect.bottom - rect.top)});
  }
  return bands;
}

// The bounding shape also bounds input, so the cut-away parts let presses through as well.
void FormWindow::apply_shape() {
  shape_pending_ = false;
  if (!created())
    return;
  direct_surface_.make_face();
  if (!shapes_supported())
    return;
  const Window xid = fl_xid(&view_);
  if (region_ == nullptr) {
    XShapeCombineMask(display(), xid, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  // Our regions are already in y-x bands, the order the server can take without sorting.
  XShapeCombineRectangles(display(), xid, ShapeBounding, 0, 0, region_bands_.data(),
                          static_cast<int>(region_bands_.size()), ShapeSet, YXBanded);
}

}  // namespace vcl::fltk

namespace vcl::platform {

// An injected window fault fails here, as a server out of resources would.
std::unique_ptr<FormWindow> create_form_window(TForm& form, HWND owner,
                                               const FormWindowStyle& style) {
  if (take_backend_fault(BackendStep::kWindow))
    throw BackendError("Cannot create the window: the X server is out of resources");
  return std::make_unique<fltk::FormWindow>(form, owner, style);
}

}  // namespace vcl::platform
