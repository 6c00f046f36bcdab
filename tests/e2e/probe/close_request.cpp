/*
 * Sends the window a WM_PROTOCOLS client message that names WM_DELETE_WINDOW. With an empty event
 * mask it goes to the client that created the window, and XSync makes sure it has left before the
 * probe exits.
 */
#include "close_request.h"

namespace probe {

void ask_to_close(const XDisplay& display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = display.atom("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(display.atom("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XSync(display.get(), False);
}

}  // namespace probe
