#include "vcl/fltk/scaled_layout.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>

#include "vcl/fltk/screen_scale.h"

namespace vcl::fltk {
namespace {

// Places are scaled from the window's corner and sizes from each widget's own, so neighbours
// that touched at 96 pixels per inch still touch.
void scale_children(Fl_Group& group, int window_x, int window_y) {
  for (int index = 0; index < group.children(); ++index) {
    Fl_Widget& widget = *group.child(index);
    const int left = scaled(widget.x() - window_x);
    const int top = scaled(widget.y() - window_y);
    widget.resize(window_x + left, window_y + top,
                  scaled(widget.x() - window_x + widget.w()) - left,
                  scaled(widget.y() - window_y + widget.h()) - top);
    widget.labelsize(scaled(widget.labelsize()));
    if (auto* field = dynamic_cast<Fl_Input_*>(&widget))
      field->textsize(scaled(field->textsize()));
    if (auto* inner = widget.as_group())
      scale_children(*inner, window_x, window_y);
  }
}

}  // namespace

void scale_layout(Fl_Window& window) {
  if (scaled(100) == 100)
    return;
  // A window's children stand in its own coordinates; FLTK would stretch them with the window.
  Fl_Widget* const stretched = window.resizable();
  window.resizable(nullptr);
  window.size(scaled(window.w()), scaled(window.h()));
  window.resizable(stretched);
  scale_children(window, 0, 0);
}

}  // namespace vcl::fltk
