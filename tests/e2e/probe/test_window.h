#pragma once

#include <optional>
#include <string>

#include "shape_bands.h"
#include "x_display.h"

namespace probe {

struct TestWindowOptions {
  std::string title;
  std::optional<Rect> placement;  // mapped there when given, else never mapped
  unsigned long color = 0x00ff00;
};

// An unowned top-level window of our own. Prints its id, then one "press BUTTON X Y" line per
// button press it receives, until the process is ended.
[[noreturn]] void run_test_window(const XDisplay& display, const TestWindowOptions& options);

}  // namespace probe
