/*
 * Checks, through Win32 calls on the live handles from the shared desktop fixture, how the clock
 * window is made. It must be a borderless topmost popup owned by the application window, carry the
 * same title as that window, have double clicks enabled in its class, and start as a 137-pixel
 * square at the top-right of the screen.
 */
#include "win32_desktop.h"

#include "vcl/win32/system_headers.h"

namespace {

using ClockWindow = Win32Desktop;

::HWND clock_window() {
  // The form's handle is read fresh on each call and cast to the system's window type.
  return reinterpret_cast<::HWND>(Form1->Handle());
}

TEST_F(ClockWindow, IsATopmostPopupOwnedByTheApplicationWindow) {
  const auto style = static_cast<DWORD>(::GetWindowLongA(clock_window(), GWL_STYLE));
  const auto extended_style = static_cast<DWORD>(::GetWindowLongA(clock_window(), GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  // Neither a caption nor a sizing frame may be present, since either would add a border around
  // the clock's shape.
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_TRUE(extended_style & WS_EX_TOPMOST);
  EXPECT_EQ(::GetWindow(clock_window(), GW_OWNER),
            reinterpret_cast<::HWND>(vcl::Application->Handle()));
}

TEST_F(ClockWindow, CarriesTheFormCaptionAndTheApplicationWindowTheTitle) {
  char text[128] = {};
  ::GetWindowTextA(clock_window(), text, sizeof text);
  EXPECT_STREQ(text, "Orvelle");
  const auto application_window = reinterpret_cast<::HWND>(vcl::Application->Handle());
  ::GetWindowTextA(application_window, text, sizeof text);
  EXPECT_STREQ(text, "Orvelle");
  // The application window has no owner, so it sits at the top of the ownership chain.
  EXPECT_EQ(::GetWindow(application_window, GW_OWNER), nullptr);
}

TEST_F(ClockWindow, AcceptsDoubleClicks) {
  // Without CS_DBLCLKS in the class style, Windows sends two single clicks instead of a
  // double-click message.
  EXPECT_TRUE(::GetClassLongPtrA(clock_window(), GCL_STYLE) & CS_DBLCLKS);
}

// Without a settings file the clock starts 137 pixels square in the top-right corner.
TEST_F(ClockWindow, StartsInTheTopRightCornerOfTheScreen) {
  RECT bounds{};
  ::GetWindowRect(clock_window(), &bounds);
  const int screen_width = ::GetSystemMetrics(SM_CXSCREEN);
  // A width of 1920, for example, puts the left edge at 1783.
  EXPECT_EQ(bounds.left, screen_width - 137);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right - bounds.left, 137);
  EXPECT_EQ(bounds.bottom - bounds.top, 137);
}

}  // namespace
