#include <cmath>

#include "app/unit1.h"
#include "clock/time_split.h"
#include "geometry/screen_scale.h"
#include "rtl/time_of_day.h"
#include "vcl/regions.h"

using namespace vcl;

void TForm1::MakeRgn() {
  FCenter = Width() / 2;
  std::int32_t hours, minutes, seconds;
  MsToHMS(rtl::time_of_day_ms(), hours, minutes, seconds);

  HRGN shape = nullptr;
  auto add = [&shape](HRGN piece) {
    if (shape == nullptr) {
      shape = piece;
      return;
    }
    CombineRgn(shape, shape, piece, RGN_OR);
    DeleteObject(piece);
  };
  auto place = [this](const TIntQuad& outline, double angle) {
    const TPointArray points =
        I_P(R_I(Move(Scale(Rotate(I_R(outline), angle), Width()), FCenter, FCenter)));
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
  };

  for (int mark = 0; mark < 12; ++mark)
    add(place(FHourMark, -30.0 * mark));
  // Integer arithmetic: the hour hand moves one degree every two minutes, and afternoon hours
  // turn it past a full circle.
  add(place(FHourHand, static_cast<double>(-30 * hours - minutes / 2)));
  add(place(FMinuteHand, -6.0 * minutes));
  if (FShowSeconds)
    add(place(FSecondHand, -6.0 * seconds));
  if (FShowTime) {
    const TRect box = time_box(FCenter, FCenter, CurrentPPI());
    add(CreateRectRgn(box.Left, box.Top, box.Right, box.Bottom));
  }
  // The quotient first, then ties to even: radius 4, 5, 7, 9 and 10 at the five sizes. The
  // elliptic region covers one pixel less than its box on each axis, so the disc centres on
  // pixel FCenter - 1.
  const auto radius =
      static_cast<int>(std::nearbyint(static_cast<long double>(Width()) / 300 * 12));
  add(CreateEllipticRgn(FCenter - radius, FCenter - radius, FCenter + radius, FCenter + radius));

  SetWindowRgn(Handle(), shape, true);
}
