#include "vcl/timer.h"
#include "win32_desktop.h"

namespace {

using Timers = Win32Desktop;

// A one-shot system timer that the layer re-arms after each tick keeps ticking for as long as
// the message loop runs.
TEST_F(Timers, TickAgainAndAgainThroughTheMessageLoop) {
  auto* ticking = vcl::Application->Create<vcl::TTimer>();
  auto* deadline = vcl::Application->Create<vcl::TTimer>();
  int ticks = 0;
  bool timed_out = false;
  ticking->SetInterval(20);
  ticking->OnTimer = [&](vcl::TComponent*) {
    if (++ticks == 3) {
      ticking->SetEnabled(false);
      vcl::platform::quit_message_loop();
    }
  };
  deadline->SetInterval(30'000);
  deadline->OnTimer = [&](vcl::TComponent*) {
    timed_out = true;
    vcl::platform::quit_message_loop();
  };
  vcl::platform::run_message_loop();
  deadline->SetEnabled(false);
  EXPECT_FALSE(timed_out);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
