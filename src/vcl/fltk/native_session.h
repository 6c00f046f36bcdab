#pragma once

// The X11 program is the `orvelle` command on Linux; where the session is better served by the
// native Wayland program beside it, it gives way to that one before it opens a display.
namespace vcl::fltk {

// ORVELLE_BACKEND=x11 keeps this program and =wayland asks for the native one; unset, the native
// one runs where WAYLAND_DISPLAY is set, the compositor offers layer-shell (zwlr_layer_shell_v1)
// and the program is there. Returns when this program is to run; the native one replaces this
// process otherwise. What cannot be done as asked throws BackendError saying why.
void hand_over_to_native_program();

}  // namespace vcl::fltk
