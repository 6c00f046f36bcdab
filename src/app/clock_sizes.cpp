#include "app/clock_sizes.h"

void select_clock_size(TForm1& form, const ClockSize& size) {
  (form.*size.item)->SetChecked(true);
  form.SetWidth(size.pixels);
  form.SetHeight(size.pixels);
}
