#include "vcl/fltk/manager_answer.h"

#include <poll.h>

#include <chrono>
#include <vector>

#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

using Clock = std::chrono::steady_clock;

// A manager answers one request with a few events (the frame's and the window's, a synthetic
// one with the place on the root); the answer is complete when they stop coming for this long.
constexpr auto kQuietAfterAnswer = std::chrono::milliseconds(30);
constexpr auto kLongestWait = std::chrono::milliseconds(250);

bool wait_for_input(Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  if (left.count() <= 0)
    return false;
  pollfd connection{ConnectionNumber(display()), POLLIN, 0};
  return poll(&connection, 1, static_cast<int>(left.count())) > 0;
}

}  // namespace

RootPoint window_origin(Window window) {
  RootPoint origin;
  Window child = None;
  XTranslateCoordinates(display(), window, root_window(), 0, 0, &origin.x, &origin.y, &child);
  return origin;
}

// Taken out of the queue to look at them, the events go back in their order for FLTK to handle.
RootPoint wait_for_resize_answer(Window window) {
  XSync(display(), False);
  const auto give_up = Clock::now() + kLongestWait;
  auto until = give_up;
  std::vector<XEvent> answer;
  for (;;) {
    XEvent event;
    if (XCheckTypedWindowEvent(display(), window, ConfigureNotify, &event)) {
      answer.push_back(event);
      until = std::min(give_up, Clock::now() + kQuietAfterAnswer);
      continue;
    }
    if (!wait_for_input(until))
      break;
    XEventsQueued(display(), QueuedAfterReading);
  }
  for (auto event = answer.rbegin(); event != answer.rend(); ++event)
    XPutBackEvent(display(), &*event);
  return window_origin(window);
}

}  // namespace vcl::fltk
