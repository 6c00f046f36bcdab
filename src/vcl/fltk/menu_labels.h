#pragma once

#include <FL/Enumerations.H>

namespace vcl::fltk {

// Menu labels that keep a column for a check mark in front of the text, as desktop menus do, so
// the captions of a menu line up whether or not an item is checked.
enum class MenuMark { kNone, kCheck, kBullet };

Fl_Labeltype menu_label_with(MenuMark mark);

}  // namespace vcl::fltk
