#include "vcl/fltk/submenu_placement.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <vector>

#include "vcl/guarded_callback.h"

namespace vcl::fltk {
namespace {

// The menu windows in the order they opened: the menu first, then each open submenu. FLTK keeps
// that order to itself, so it is followed here from one look to the next.
std::vector<Fl_Window*> open_menus;

void follow_open_menus() {
  std::vector<Fl_Window*> shown;
  for (Fl_Window* window = Fl::first_window(); window != nullptr;
       window = Fl::next_window(window)) {
    if (window->menu_window())
      shown.push_back(window);
  }
  std::erase_if(open_menus, [&](Fl_Window* menu) {
    return std::find(shown.begin(), shown.end(), menu) == shown.end();
  });
  // Windows are listed newest first.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (std::find(open_menus.begin(), open_menus.end(), *it) == open_menus.end())
      open_menus.push_back(*it);
  }
}

bool overlap(const Fl_Window& a, const Fl_Window& b) {
  return a.x() < b.x() + b.w() && b.x() < a.x() + a.w();
}

// FLTK 1.3 opens a submenu at its parent's right and, where the screen ends there, pushes it back
// over the parent. Runs before each wait of the menu's loop, so a submenu moves before it is drawn.
void place_submenus(void*) {
  follow_open_menus();
  for (std::size_t i = 1; i < open_menus.size(); ++i) {
    Fl_Window& parent = *open_menus[i - 1];
    Fl_Window& submenu = *open_menus[i];
    if (!overlap(parent, submenu))
      continue;
    int screen_x = 0, screen_y = 0, screen_w = 0, screen_h = 0;
    Fl::screen_work_area(screen_x, screen_y, screen_w, screen_h, parent.x(), parent.y());
    const int left_of_parent = parent.x() - submenu.w();
    if (left_of_parent >= screen_x)
      submenu.position(left_of_parent, submenu.y());
  }
}

}  // namespace

SubmenuPlacement::SubmenuPlacement() {
  Fl::add_check(guarded<place_submenus>());
}

SubmenuPlacement::~SubmenuPlacement() {
  Fl::remove_check(guarded<place_submenus>());
  open_menus.clear();
}

}  // namespace vcl::fltk
