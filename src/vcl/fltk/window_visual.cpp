#include "vcl/fltk/window_visual.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <string>

#include "vcl/fltk/fltk_internals.h"
#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

bool compositing_manager_runs() {
  const std::string selection = "_NET_WM_CM_S" + std::to_string(fl_screen);
  return XGetSelectionOwner(display(), atom(selection.c_str())) != None;
}

// A 32-bit true-colour visual whose picture format carries alpha.
Visual* alpha_visual() {
  XVisualInfo wanted{};
  wanted.screen = fl_screen;
  wanted.depth = 32;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(
      display(), VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
  Visual* visual = nullptr;
  for (int i = 0; i < count && visual == nullptr; ++i) {
    const XRenderPictFormat* format = XRenderFindVisualFormat(display(), found[i].visual);
    if (format != nullptr && format->type == PictTypeDirect && format->direct.alphaMask != 0)
      visual = found[i].visual;
  }
  if (found != nullptr)
    XFree(found);
  return visual;
}

// FLTK draws all its windows (menus, dialogs) with one context, made for the first window it
// makes current; were that the clock's, every other window's drawing would fail on the depth.
// So a window of FLTK's own visual, never shown, is made current first.
void make_fltk_context_for_its_visual() {
  Fl_Window stand_in(0, 0, 1, 1);
  XSetWindowAttributes attributes{};
  attributes.colormap = fl_colormap;
  const Window xid = XCreateWindow(display(), root_window(), 0, 0, 1, 1, 0, fl_visual->depth,
                                   InputOutput, fl_visual->visual, CWColormap, &attributes);
  adopt_x_window(stand_in, xid);
  stand_in.make_current();
  stand_in.hide();
}

WindowVisual choose() {
  fl_open_display();
  if (compositing_manager_runs()) {
    if (Visual* visual = alpha_visual()) {
      make_fltk_context_for_its_visual();
      return {visual, 32, XCreateColormap(display(), root_window(), visual, AllocNone), true};
    }
  }
  return {fl_visual->visual, fl_visual->depth, fl_colormap, false};
}

}  // namespace

const WindowVisual& shaped_window_visual() {
  static const WindowVisual chosen = choose();
  return chosen;
}

}  // namespace vcl::fltk
