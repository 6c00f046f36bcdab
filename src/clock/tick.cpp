#include "app/unit1.h"
#include "clock/time_split.h"
#include "rtl/time_of_day.h"

void TForm1::Timer2Timer(vcl::TComponent*) {
  std::int32_t hours, minutes, seconds;
  MsToHMS(rtl::time_of_day_ms(), hours, minutes, seconds);

  // The first ticks rebuild whatever the time, so the shape settles even when start-up could not
  // build it; the last of them repaints the whole face.
  const bool warming_up = FRefreshCount > 0;
  if (warming_up) {
    --FRefreshCount;
    if (FRefreshCount == 0)
      FormPaint(this);
  }
  // Only equality counts, so a clock set back rebuilds like one that moves on.
  const bool shown_time_changed =
      hours != FLastHour || minutes != FLastMinute || (FShowSeconds && seconds != FLastSecond);
  if (warming_up || shown_time_changed) {
    MakeRgn();
    FLastHour = hours;
    FLastMinute = minutes;
    FLastSecond = seconds;
  }
  PaintTime();

  // Without the second hand nothing shown changes before the next whole minute, so the ticks in
  // between would only wake the machine to draw the same picture again.
  if (FRefreshCount <= 0 && !FShowSeconds)
    Timer2->skip_until_wall_clock_multiple(60'000);
}
