/*
 * Applies a menu size to the clock. It checks the size's item, scales the pixel side to the form's
 * pixels per inch, and gives the window that square side, either where it stands or kept on its
 * monitor.
 */
#include "app/clock_sizes.h"

#include "geometry/screen_scale.h"
#include "settings/size_names.h"

namespace {

int checked_side(TForm1& form, const ClockSize& size) {
  (form.*size.item)->SetChecked(true);
  return scaled_pixels(size.pixels, form.CurrentPPI());
}

}  // namespace

void select_clock_size(TForm1& form, const ClockSize& size) {
  const int side = checked_side(form, size);
  form.SetWidth(side);
  form.SetHeight(side);
}

void change_clock_size(TForm1& form, const ClockSize& size) {
  form.resize_on_monitor(checked_side(form, size));
}

void follow_screen_scale(TForm1& form) {
  // When no size matches the checked name, nothing changes.
  const ClockSize* size = find_clock_size(checked_size_name(form));
  if (size == nullptr)
    return;
  change_clock_size(form, *size);
  form.MakeRgn();
  form.FormPaint(&form);
}
