#include "region_readback.h"
#include "support/time_of_day.h"
#include "vcl/win32/dpi.h"
#include "win32_desktop.h"

namespace {

using DpiChange = Win32Desktop;
using orvelle_test::hms;

::HWND clock_window() {
  return reinterpret_cast<::HWND>(Form1->Handle());
}

RECT window_rect() {
  RECT bounds{};
  ::GetWindowRect(clock_window(), &bounds);
  return bounds;
}

// As Windows does when the clock is dragged onto a monitor of another DPI: it asks the size at
// the new DPI, then moves the window to a rectangle of that size and tells it the new DPI.
TEST_F(DpiChange, ClockRebuildsAtTheNewDpiWithTheSuggestedTopLeftCorner) {
  set_time(hms(10, 10, 40));
  form().MakeRgn();
  const region::Region unscaled = installed_region(clock_window());
  const RECT before = window_rect();

  SIZE size{};
  EXPECT_TRUE(::SendMessageA(clock_window(), vcl::win32::kGetDpiScaledSizeMessage,
                             MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&size)));
  EXPECT_EQ(size.cx, 274);
  EXPECT_EQ(size.cy, 274);
  RECT suggested{300, 200, 300 + size.cx, 200 + size.cy};
  ::SendMessageA(clock_window(), vcl::win32::kDpiChangedMessage, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
  const RECT scaled = window_rect();
  EXPECT_EQ(scaled.left, 300);
  EXPECT_EQ(scaled.top, 200);
  EXPECT_EQ(scaled.right - scaled.left, 274);
  EXPECT_EQ(scaled.bottom - scaled.top, 274);
  EXPECT_EQ(form().Canvas().Font().Height, -26);
  // Built at 274 pixels: the hands at ten past ten reach the first row, and the marks the last.
  EXPECT_EQ(installed_region(clock_window()).bounds().top, 0);
  EXPECT_EQ(installed_region(clock_window()).bounds().bottom, 274);

  RECT back{before.left, before.top, before.left + 137, before.top + 137};
  ::SendMessageA(clock_window(), vcl::win32::kDpiChangedMessage, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&back));
  const RECT after = window_rect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right - after.left, 137);
  EXPECT_EQ(installed_region(clock_window()), unscaled);
  EXPECT_EQ(form().Canvas().Font().Height, -13);
}

}  // namespace
