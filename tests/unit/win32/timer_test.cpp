#include "vcl/timer.h"
#include "win32_desktop.h"

#include "vcl/win32/system_headers.h"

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

// The news of a new system time or time zone, or of a resume from sleep, ends every pending wait
// at once: the one of a minute, and the half-minute deadline that ends the loop should the news
// go unheard.
TEST_F(Timers, ANewSystemTimeOrZoneOrAResumeEndsAPendingWaitAtOnce) {
  struct News {
    const char* name;
    UINT message;
    WPARAM event;
    // A message that carries the name of what changed is sent, as a message with a pointer
    // cannot be posted.
    const char* changed = nullptr;
  };
  const News all_news[] = {{"time change", WM_TIMECHANGE, 0},
                           {"regional settings change", WM_SETTINGCHANGE, 0, "intl"},
                           {"resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC}};
  for (const News& news : all_news) {
    auto* waiting = vcl::Application->Create<vcl::TTimer>();
    auto* deadline = vcl::Application->Create<vcl::TTimer>();
    bool fired = false;
    bool loop_ended = false;
    const auto end_loop = [&] {
      waiting->SetEnabled(false);
      deadline->SetEnabled(false);
      if (!loop_ended)
        vcl::platform::quit_message_loop();
      loop_ended = true;
    };
    waiting->SetInterval(60'000);
    waiting->OnTimer = [&](vcl::TComponent*) {
      fired = true;
      end_loop();
    };
    deadline->SetInterval(30'000);
    deadline->OnTimer = [&](vcl::TComponent*) { end_loop(); };
    if (news.changed != nullptr) {
      ASSERT_TRUE(::SendMessageTimeoutA(HWND_BROADCAST, news.message, news.event,
                                        reinterpret_cast<LPARAM>(news.changed), SMTO_ABORTIFHUNG,
                                        5000, nullptr))
          << news.name;
    } else {
      ASSERT_TRUE(::PostMessageA(HWND_BROADCAST, news.message, news.event, 0)) << news.name;
    }
    vcl::platform::run_message_loop();
    EXPECT_TRUE(fired) << news.name;
  }
}

}  // namespace
