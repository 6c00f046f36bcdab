#include <cstdio>

#include "app/unit1.h"
#include "clock/time_split.h"
#include "rtl/time_of_day.h"

void TForm1::FormPaint(vcl::TComponent*) {
  Canvas().FillRect(ClientRect());
  PaintTime();
}

void TForm1::PaintTime() {
  std::int32_t hours, minutes, seconds;
  MsToHMS(rtl::time_of_day_ms(), hours, minutes, seconds);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);

  Canvas().Font().Color = FTimeColor;
  Canvas().Brush().Color = Color();
  const int left = Width() / 2 - 18;
  const int top = Height() / 2 - 8;
  if (FShowTime) {
    // Neither measured nor centred: whatever of the text leaves the box is cut by the region.
    Canvas().TextOut(left, top, text);
  } else {
    Canvas().FillRect({left, top, Width() / 2 + 18, Height() / 2 + 8});
  }
}
