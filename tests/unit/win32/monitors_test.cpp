#include "win32_desktop.h"
// The layer's headers come first, then the system's (see system_headers.h).
#include "vcl/win32/system_headers.h"

#include <fstream>
#include <iterator>
#include <string>

#include "settings/config_file.h"

namespace {

using Monitors = Win32Desktop;

::HWND clock_window() {
  return reinterpret_cast<::HWND>(Form1->Handle());
}

std::string saved_settings() {
  std::ifstream in(config_files().saved, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Windows puts its primary monitor at 0,0, the size the system gives the screen.
TEST_F(Monitors, LayoutHoldsThePrimaryMonitorAtTheOriginWithItsWorkArea) {
  const vcl::MonitorLayout layout = vcl::Screen->monitors();
  ASSERT_FALSE(layout.empty());
  int primaries = 0;
  for (const vcl::Monitor& monitor : layout) {
    if (!monitor.primary)
      continue;
    ++primaries;
    EXPECT_EQ(monitor.bounds,
              (vcl::TRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}));
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(monitor.work_area, (vcl::TRect{work.left, work.top, work.right, work.bottom}));
  }
  EXPECT_EQ(primaries, 1);
}

// The system's word that the displays changed makes the clock look again; one left on no
// monitor comes back onto the nearest.
TEST_F(Monitors, DisplayChangeBringsBackAClockOnNoMonitor) {
  form().SetLeft(-5000);
  form().SetTop(40);
  ::SendMessageA(clock_window(), WM_DISPLAYCHANGE, 24, 0);
  EXPECT_EQ(form().Left(), 0);
  EXPECT_EQ(form().Top(), 40);
  RECT bounds{};
  ::GetWindowRect(clock_window(), &bounds);
  EXPECT_EQ(bounds.left, 0);
}

TEST_F(Monitors, WorkAreaChangeBringsBackAClockOnNoMonitor) {
  form().SetLeft(100);
  form().SetTop(-4000);
  ::SendMessageA(clock_window(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(form().Left(), 100);
  RECT work{};
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(form().Top(), work.top);
}

// The end of the system's move loop is the drop: the place is saved.
TEST_F(Monitors, EndOfTheMoveLoopSavesThePlace) {
  form().SetLeft(321);
  form().SetTop(123);
  ::SendMessageA(clock_window(), WM_EXITSIZEMOVE, 0, 0);
  const std::string saved = saved_settings();
  EXPECT_NE(saved.find("OffX 321\r\nOffY 123\r\n"), std::string::npos) << saved;
}

}  // namespace
