/*
 * Lists the root window's children, which XQueryTree gives in stacking order with the bottom
 * first, and for each one looks depth first for the first window below it that carries WM_STATE,
 * keeping the top-level window itself when none does. For each client it then reads the
 * attributes, the transient-for hint, the origin in root coordinates and the name. A do-nothing
 * error handler is in place for the whole walk, so a window destroyed meanwhile gives failed calls
 * instead of ending the process.
 */
#include "client_windows.h"

#include <X11/Xutil.h>

namespace probe {

namespace {

// For a window that is already gone, XQueryTree fails or gives no list, and the result is then
// empty. The list Xlib allocates is freed once it has been copied.
std::vector<Window> children_of(const XDisplay& display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display.get(), window, &root, &parent, &children, &count) && children) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

// A request of zero length still reports the property's type, so type != None tells whether
// WM_STATE exists without reading it. Xlib may still hand back a buffer, hence the XFree.
bool has_wm_state(const XDisplay& display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display.get(), window, display.atom("WM_STATE"), 0, 0, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      type != None;
  if (data != nullptr)
    XFree(data);
  return found;
}

// Children are searched in stacking order and the first match wins. None means that no descendant
// has WM_STATE.
Window client_below(const XDisplay& display, Window window) {
  if (has_wm_state(display, window))
    return window;
  for (Window child : children_of(display, window)) {
    if (Window client = client_below(display, child); client != None)
      return client;
  }
  return None;
}

// IsUnmapped and any value not listed both give "unmapped".
const char* map_state_name(int state) {
  switch (state) {
    case IsViewable:
      return "viewable";
    case IsUnviewable:
      return "unviewable";
    default:
      return "unmapped";
  }
}

// Windows come and go while we walk; one that vanished under us is simply left out.
int ignore_x_errors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

std::vector<ClientWindow> client_windows(const XDisplay& display) {
  const auto previous_handler = XSetErrorHandler(ignore_x_errors);
  std::vector<ClientWindow> clients;
  for (Window top : children_of(display, display.root())) {
    Window client = client_below(display, top);
    if (client == None)
      client = top;
    XWindowAttributes attributes;
    // A window that vanished after the tree query fails here and is left out.
    if (!XGetWindowAttributes(display.get(), client, &attributes))
      continue;
    ClientWindow info;
    info.id = client;
    info.map_state = map_state_name(attributes.map_state);
    info.override_redirect = attributes.override_redirect;
    // The result is not checked; transient_for starts as None.
    XGetTransientForHint(display.get(), client, &info.transient_for);
    Window unused = None;
    // Translating the client's point (0,0) to the root gives its true origin even inside a frame,
    // where attributes.x and attributes.y would be relative to the frame.
    XTranslateCoordinates(display.get(), client, display.root(), 0, 0, &info.x, &info.y, &unused);
    info.width = attributes.width;
    info.height = attributes.height;
    info.name = display.window_name(client);
    clients.push_back(std::move(info));
  }
  // Waits until the server has answered every request above, so any error they cause reaches
  // ignore_x_errors before the previous handler is put back.
  XSync(display.get(), False);
  XSetErrorHandler(previous_handler);
  return clients;
}

}  // namespace probe
