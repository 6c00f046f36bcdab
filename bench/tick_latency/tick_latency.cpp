// Watches a window's X Shape from outside and reports how late each change comes after the
// wall clock's whole second: the second hand of a clock should move right after the second turns.
//
//   tick_latency WINDOW_ID SECONDS
//
// Prints one line per change and a summary: median and worst lateness, and skipped seconds.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct WallTime {
  long long second;
  int ms;
};

WallTime wall_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return {static_cast<long long>(now.tv_sec), static_cast<int>(now.tv_nsec / 1'000'000)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tick_latency WINDOW_ID SECONDS\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int seconds = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "tick_latency: cannot open the display\n");
    return 1;
  }
  int shape_event = 0, shape_error = 0;
  if (!XShapeQueryExtension(display, &shape_event, &shape_error)) {
    std::fprintf(stderr, "tick_latency: no X Shape extension\n");
    return 1;
  }
  XShapeSelectInput(display, window, ShapeNotifyMask);
  XSync(display, False);

  std::vector<int> lateness;
  long long last_second = -1;
  int skipped = 0;
  const WallTime start = wall_now();
  for (;;) {
    const WallTime now = wall_now();
    if (now.second - start.second >= seconds)
      break;
    if (XPending(display) == 0) {
      pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
      poll(&descriptor, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != shape_event + ShapeNotify)
      continue;
    const WallTime seen = wall_now();
    // One region install can arrive as several shape events; count the first of each second.
    if (seen.second == last_second)
      continue;
    if (last_second >= 0 && seen.second - last_second > 1)
      skipped += seen.second - last_second - 1;
    last_second = seen.second;
    lateness.push_back(seen.ms);
    std::printf("%lld.%03d late %d ms\n", seen.second, seen.ms, seen.ms);
  }
  if (lateness.empty()) {
    std::printf("no shape changes seen\n");
    return 1;
  }
  std::vector<int> sorted = lateness;
  std::sort(sorted.begin(), sorted.end());
  std::printf("changes %zu  median %d ms  worst %d ms  skipped seconds %d\n", sorted.size(),
              sorted[sorted.size() / 2], sorted.back(), skipped);
  return 0;
}
