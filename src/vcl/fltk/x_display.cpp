/*
 * Wraps the Xlib connection FLTK opened with small helpers: atom lookup, conversion between X
 * window ids and handles, window names, and reading and writing window properties. Every helper
 * works on fl_display, so FLTK must have opened the display before any of them is called. Reads go
 * through PropertyData, which fetches a property in one XGetWindowProperty request and frees
 * Xlib's buffer when it leaves scope. XErrorTrap brackets a stretch of requests with XSync, so
 * errors of those requests meet ignore_error while errors of earlier ones still reach the handler
 * that was installed before.
 */
#include "vcl/fltk/x_display.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "vcl/guarded_callback.h"

namespace vcl::fltk {
namespace {

// Returning 0 drops the error; this handler is installed only while an XErrorTrap lives.
int ignore_error(Display*, XErrorEvent*) {
  return 0;
}

// The whole of a property in one request; null when it is missing or of another format.
struct PropertyData {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned char* data = nullptr;

  // length counts 32-bit units, so the default of 65536 units reads up to 256 KiB and silently
  // cuts longer properties. A missing property leaves type at None; callers check type, format and
  // data themselves.
  PropertyData(Window window, Atom property, Atom wanted_type, long length = 1 << 16) {
    unsigned long remaining = 0;
    if (XGetWindowProperty(display(), window, property, 0, length, False, wanted_type, &type,
                           &format, &count, &remaining, &data) != Success) {
      // Resetting makes the destructor skip XFree and shows callers that there is no data.
      data = nullptr;
      count = 0;
    }
  }
  ~PropertyData() {
    if (data != nullptr)
      XFree(data);
  }
  // A copy would free the same Xlib buffer twice.
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;
};

}  // namespace

Display* display() {
  return fl_display;
}

Window root_window() {
  return RootWindow(fl_display, fl_screen);
}

Atom atom(const char* name) {
  return XInternAtom(fl_display, name, False);
}

// Both directions pass through uintptr_t, so an id survives the round trip unchanged.
HWND to_handle(Window window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

Window to_window(HWND handle) {
  return static_cast<Window>(reinterpret_cast<std::uintptr_t>(handle));
}

void set_window_names(Window window, const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const int length = static_cast<int>(text.size());
  // Both properties get the same bytes at format 8, with the length counted in bytes, not
  // characters.
  XChangeProperty(fl_display, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                  bytes, length);
  XChangeProperty(fl_display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
}

std::string window_name(Window window) {
  {
    // The inner block frees this buffer before the WM_NAME fallback reads its own.
    PropertyData utf8(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    // type None means the property is absent; a non-8-bit format cannot be UTF-8 text.
    if (utf8.data != nullptr && utf8.format == 8 && utf8.type != None) {
      return {reinterpret_cast<const char*>(utf8.data), utf8.count};
    }
  }
  XTextProperty name{};
  if (XGetWMName(fl_display, window, &name) == 0 || name.value == nullptr)
    return {};
  std::string text;
  // STRING text and anything not 8-bit is taken byte for byte; other encodings are converted to
  // UTF-8 by Xlib, and only the first string of the list is kept.
  if (name.encoding == XA_STRING || name.format != 8) {
    text.assign(reinterpret_cast<const char*>(name.value), name.nitems);
  } else {
    char** list = nullptr;
    int count = 0;
    // The call returns Success or a positive count of unconvertible characters, both of which
    // yield a list; negative values are failures.
    if (Xutf8TextPropertyToTextList(fl_display, &name, &list, &count) >= Success && count > 0) {
      text = list[0];
    }
    if (list != nullptr)
      XFreeStringList(list);
  }
  XFree(name.value);
  return text;
}

bool has_property(Window window, Atom property) {
  // A length of 0 fetches no data, only the type, which is None when the property is absent.
  PropertyData found(window, property, AnyPropertyType, 0);
  return found.type != None;
}

Window window_property(Window window, Atom property) {
  PropertyData value(window, property, XA_WINDOW);
  if (value.data == nullptr || value.format != 32 || value.count == 0)
    return None;
  // Xlib returns format-32 data as longs; only the first window is read.
  return static_cast<Window>(*reinterpret_cast<const long*>(value.data));
}

std::vector<Atom> atom_list(Window window, Atom property) {
  PropertyData list(window, property, XA_ATOM);
  // A missing property or one of another type yields an empty list.
  if (list.data == nullptr || list.format != 32)
    return {};
  // Xlib hands 32-bit properties out as longs, whatever the size of a long.
  const auto* atoms = reinterpret_cast<const long*>(list.data);
  return {atoms, atoms + list.count};
}

void set_atom_list(Window window, Atom property, const std::vector<Atom>& atoms) {
  // Widened to long because Xlib expects format-32 data as longs, matching the way atom_list reads
  // it.
  std::vector<long> values(atoms.begin(), atoms.end());
  XChangeProperty(fl_display, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

void send_to_window_manager(Window window, Atom message, const std::vector<long>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = message;
  event.xclient.format = 32;
  // Entries past the fifth are dropped; fewer leave the rest zero from the value-initialised
  // event.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i)
    event.xclient.data.l[i] = data[i];
  // Window managers select SubstructureRedirect on the root, so the message must go there; XFlush
  // sends it at once instead of waiting for the next read.
  XSendEvent(fl_display, root_window(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(fl_display);
}

XErrorTrap::XErrorTrap() {
  // Syncing first lets errors of earlier requests reach the previous handler, not the trap.
  XSync(fl_display, False);
  previous_ = XSetErrorHandler(guarded<ignore_error>());
}

XErrorTrap::~XErrorTrap() {
  // Syncing before restoring makes errors of requests made while the trap lived arrive under
  // ignore_error.
  XSync(fl_display, False);
  XSetErrorHandler(previous_);
}

}  // namespace vcl::fltk
