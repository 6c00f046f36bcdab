#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/x.H>

#include <vector>

#include "vcl/fltk/menu_keyboard.h"
#include "vcl/fltk/menu_labels.h"
#include "vcl/fltk/screen_scale.h"
#include "vcl/fltk/submenu_placement.h"
#include "vcl/menus.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

// One menu level after another in FLTK's flat form: a submenu's items follow its title and end
// with an empty item. A separator is no item of its own in FLTK but a line under the one before.
void append_level(const TMenuItem& parent, std::vector<Fl_Menu_Item>& items) {
  std::size_t previous = items.size();
  bool has_previous = false;
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (item->IsLine()) {
      if (has_previous)
        items[previous].flags |= FL_MENU_DIVIDER;
      continue;
    }
    Fl_Menu_Item entry{};
    entry.text = item->display_caption().c_str();
    entry.user_data_ = item;
    // FLTK sizes each item by its label, so the whole menu grows with the font.
    entry.labelsize_ = static_cast<Fl_Fontsize>(fltk::scaled(FL_NORMAL_SIZE));
    // The mark is drawn by the label, so FLTK's own boxes stay away and every item keeps the
    // column the mark stands in.
    entry.labeltype_ = fltk::menu_label_with(!item->Checked()    ? fltk::MenuMark::kNone
                                             : item->RadioItem() ? fltk::MenuMark::kBullet
                                                                 : fltk::MenuMark::kCheck);
    previous = items.size();
    has_previous = true;
    if (item->Count() > 0) {
      entry.flags = FL_SUBMENU;
      items.push_back(entry);
      append_level(*item, items);
      items.push_back(Fl_Menu_Item{});
    } else {
      items.push_back(entry);
    }
  }
}

}  // namespace

// Called while the press that opens the menu is being handled, so FLTK tracks it with the button
// still down: releasing over an item chooses it, and a quick click leaves the menu open for
// either button. The chosen item's handler runs later; FLTK changes no check mark of ours.
TMenuItem* track_popup_menu(TPopupMenu& menu, int screen_x, int screen_y) {
  std::vector<Fl_Menu_Item> items;
  append_level(menu.Items(), items);
  items.push_back(Fl_Menu_Item{});
  // FLTK places a popup relative to the window of the current event.
  const int window_x = Fl::event_x_root() - Fl::event_x();
  const int window_y = Fl::event_y_root() - Fl::event_y();
  fltk::SubmenuPlacement placement;
  fltk::MenuKeyboard keyboard(fl_xevent != nullptr ? fl_xevent->xany.window : None);
  const Fl_Menu_Item* chosen = items.front().popup(screen_x - window_x, screen_y - window_y);
  return chosen == nullptr ? nullptr : static_cast<TMenuItem*>(chosen->user_data());
}

}  // namespace vcl::platform
