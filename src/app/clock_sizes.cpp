#include "app/clock_sizes.h"

#include "geometry/screen_scale.h"
#include "settings/size_names.h"

void select_clock_size(TForm1& form, const ClockSize& size) {
  (form.*size.item)->SetChecked(true);
  const int side = scaled_pixels(size.pixels, form.CurrentPPI());
  form.SetWidth(side);
  form.SetHeight(side);
}

void follow_screen_scale(TForm1& form) {
  const ClockSize* size = find_clock_size(checked_size_name(form));
  if (size == nullptr)
    return;
  select_clock_size(form, *size);
  form.MakeRgn();
  form.FormPaint(&form);
}
