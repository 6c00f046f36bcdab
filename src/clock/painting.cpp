#include <cstdio>

#include "app/unit1.h"
#include "clock/time_split.h"
#include "geometry/screen_scale.h"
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
  const vcl::TRect box = time_box(Width() / 2, Height() / 2, CurrentPPI());
  if (FShowTime) {
    // Neither measured nor centred: whatever of the text leaves the box is cut by the region.
    Canvas().TextOut(box.Left, box.Top, text);
  } else {
    Canvas().FillRect(box);
  }
}
