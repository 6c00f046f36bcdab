// orvelle-xprobe: what an X client sees of other clients' windows, for the end-to-end tests.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "client_windows.h"
#include "close_request.h"
#include "root_events.h"
#include "shape_bands.h"
#include "test_window.h"
#include "window_facts.h"
#include "window_hints.h"
#include "x_display.h"

namespace {

// Printed for any command or argument count that run does not accept. The fields of a windows line
// are separated by tabs.
const char* const kUsage =
    "usage: orvelle-xprobe windows                 every top-level client, one a line:\n"
    "                                              ID MAP OVERRIDE TRANSIENT_FOR X Y W H NAME\n"
    "       orvelle-xprobe shape WINDOW            bounding shape, canonical bands\n"
    "       orvelle-xprobe state WINDOW            _NET_WM_STATE atom names\n"
    "       orvelle-xprobe hints WINDOW            what the client tells the window manager\n"
    "       orvelle-xprobe events                  top-level creations, moves, maps and the\n"
    "                                              active window, as they happen\n"
    "       orvelle-xprobe pixels L T R B          screen colours RRGGBB, one row a line\n"
    "       orvelle-xprobe picture WINDOW          the window's own pixels AARRGGBB, shape or\n"
    "                                              no shape, one row a line\n"
    "       orvelle-xprobe window TITLE [X Y W H [RRGGBB]]\n"
    "                                              an unowned window of ours (mapped when\n"
    "                                              placed); prints its id and its presses\n"
    "       orvelle-xprobe destroy WINDOW          destroys another client's window, as a\n"
    "                                              careless or hostile client may\n"
    "       orvelle-xprobe close WINDOW            asks its client to close the window, as a\n"
    "                                              window manager's close button does\n"
    "       orvelle-xprobe intern NAME...          makes the atoms exist, as a bare server\n"
    "                                              lacks those a desktop's clients make\n";

// Base 0 accepts 0x hex and leading-zero octal as well as decimal. Text left over, as in "12px",
// is rejected here, and stoi itself throws when there are no digits or the value is out of range;
// main reports both.
int to_int(const std::string& text) {
  std::size_t end = 0;
  const int value = std::stoi(text, &end, 0);
  if (end != text.size())
    throw std::invalid_argument("not a number: " + text);
  return value;
}

// Reads four numbers starting at args[first]; run has already checked the count. When sized, the
// last two are a width and a height: "10 20 30 40" gives {10, 20, 40, 60}. Otherwise they are
// already right and bottom.
probe::Rect rect_from(const std::vector<std::string>& args, std::size_t first, bool sized) {
  const int a = to_int(args[first]);
  const int b = to_int(args[first + 1]);
  const int c = to_int(args[first + 2]);
  const int d = to_int(args[first + 3]);
  return sized ? probe::Rect{a, b, a + c, b + d} : probe::Rect{a, b, c, d};
}

// Tabs separate the fields and newlines separate the clients, so both become spaces in the name.
// The name comes last, so it may keep its spaces.
void print_windows(const probe::XDisplay& display) {
  for (const auto& w : probe::client_windows(display)) {
    std::string name = w.name;
    for (char& c : name) {
      if (c == '\t' || c == '\n')
        c = ' ';
    }
    std::printf("%s\t%s\t%d\t%s\t%d\t%d\t%d\t%d\t%s\n", probe::format_window_id(w.id).c_str(),
                w.map_state.c_str(), w.override_redirect ? 1 : 0,
                probe::format_window_id(w.transient_for).c_str(), w.x, w.y, w.width, w.height,
                name.c_str());
  }
}

void print_rects(const std::vector<probe::Rect>& rects) {
  for (const auto& r : rects)
    std::printf("%d %d %d %d\n", r.left, r.top, r.right, r.bottom);
}

void print_rows(const std::vector<std::vector<unsigned long>>& rows, int digits) {
  for (const auto& row : rows) {
    const char* separator = "";
    for (unsigned long pixel : row) {
      // Upper-case hex padded with zeros to a fixed width: 6 digits for RRGGBB screen colours, 8
      // for AARRGGBB window pixels.
      std::printf("%s%0*lX", separator, digits, pixel);
      separator = " ";
    }
    std::printf("\n");
  }
}

// Each command needs an exact argument count. Anything else, including no command at all, prints
// the usage and gives 2.
int run(const std::vector<std::string>& args) {
  const std::string command = args.empty() ? "" : args[0];
  const std::size_t count = args.size();
  if (command == "windows" && count == 1) {
    // The display is a temporary that lives until the end of the full expression, so it outlasts
    // the whole call.
    print_windows(probe::XDisplay());
  } else if (command == "shape" && count == 2) {
    probe::XDisplay display;
    print_rects(
        probe::canonical_bands(probe::bounding_shape(display, probe::parse_window_id(args[1]))));
  } else if (command == "state" && count == 2) {
    probe::XDisplay display;
    for (const auto& name : probe::net_wm_state(display, probe::parse_window_id(args[1])))
      std::printf("%s\n", name.c_str());
  } else if (command == "hints" && count == 2) {
    probe::XDisplay display;
    for (const auto& line : probe::window_hints(display, probe::parse_window_id(args[1])))
      std::printf("%s\n", line.c_str());
  } else if (command == "events" && count == 1) {
    probe::watch_root_events(probe::XDisplay());
  } else if (command == "pixels" && count == 5) {
    print_rows(probe::screen_pixels(probe::XDisplay(), rect_from(args, 1, false)), 6);
  } else if (command == "picture" && count == 2) {
    probe::XDisplay display;
    print_rows(probe::window_picture(display, probe::parse_window_id(args[1])), 8);
  } else if (command == "window" && (count == 2 || count == 6 || count == 7)) {
    probe::TestWindowOptions options;
    options.title = args[1];
    // Six arguments give a placement from a width and height, and seven add a colour. With the
    // title alone there is no placement, so the window is never mapped.
    if (count >= 6)
      options.placement = rect_from(args, 2, true);
    if (count == 7)
      options.color = std::stoul(args[6], nullptr, 16);
    probe::run_test_window(probe::XDisplay(), options);
  } else if (command == "destroy" && count == 2) {
    probe::XDisplay display;
    // XSync waits until the server has handled the destroy before the probe exits.
    XDestroyWindow(display.get(), probe::parse_window_id(args[1]));
    XSync(display.get(), False);
  } else if (command == "close" && count == 2) {
    probe::ask_to_close(probe::XDisplay(), probe::parse_window_id(args[1]));
  } else if (command == "intern" && count >= 2) {
    probe::XDisplay display;
    for (std::size_t i = 1; i < count; ++i)
      std::printf("%s\n", probe::format_window_id(display.atom(args[i].c_str())).c_str());
  } else {
    std::cerr << kUsage;
    return 2;
  }
  return 0;
}

}  // namespace

// Any std::exception thrown while parsing or probing becomes one line on stderr and exit status 1.
// Usage errors give 2 instead.
int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "orvelle-xprobe: " << error.what() << "\n";
    return 1;
  }
}
