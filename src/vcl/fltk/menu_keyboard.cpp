#include "vcl/fltk/menu_keyboard.h"

#include <FL/Fl.H>
#include <X11/extensions/Xrandr.h>

#include <string_view>

#include "vcl/fltk/x_display.h"
#include "vcl/guarded_callback.h"

namespace vcl::fltk {
namespace {

// XWayland names its outputs XWAYLAND0, XWAYLAND1...; from version 23.1 on it also has an
// extension of that name. A plain X server gives a grab every key.
bool names_an_xwayland_output() {
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display(), root_window());
  if (resources == nullptr)
    return false;
  bool found = false;
  for (int i = 0; i < resources->noutput && !found; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display(), resources, resources->outputs[i]);
    if (output == nullptr)
      continue;
    found = std::string_view(output->name, output->nameLen).starts_with("XWAYLAND");
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return found;
}

bool keys_follow_the_compositors_focus() {
  static const bool xwayland = [] {
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    if (XQueryExtension(display(), "XWAYLAND", &opcode, &event_base, &error_base) != 0)
      return true;
    if (XQueryExtension(display(), "RANDR", &opcode, &event_base, &error_base) == 0)
      return false;
    return names_an_xwayland_output();
  }();
  return xwayland;
}

}  // namespace

MenuKeyboard::MenuKeyboard(Window opened_from) : opened_from_(opened_from) {
  if (opened_from_ == None || !keys_follow_the_compositors_focus())
    return;
  XGetInputFocus(display(), &previous_focus_, &previous_revert_to_);
  Fl::add_check(guarded<focus_once_grabbed>(), this);
  watching_ = true;
}

// The window that had the focus may have gone meanwhile; then the server's own revert stands.
MenuKeyboard::~MenuKeyboard() {
  if (watching_)
    Fl::remove_check(guarded<focus_once_grabbed>(), this);
  if (!moved_)
    return;
  XErrorTrap trap;
  XSetInputFocus(display(), previous_focus_, previous_revert_to_, CurrentTime);
  XSync(display(), False);
}

// Runs before each wait of the menu's loop; FLTK grabs as the menu opens.
void MenuKeyboard::focus_once_grabbed(void* keyboard) {
  auto& self = *static_cast<MenuKeyboard*>(keyboard);
  if (self.moved_ || Fl::grab() == nullptr)
    return;
  self.moved_ = true;
  XErrorTrap trap;
  XSetInputFocus(display(), self.opened_from_, RevertToParent, CurrentTime);
  XSync(display(), False);
}

}  // namespace vcl::fltk
