/*
 * Scans every clock size in table order, each checked item overwriting the name found so far.
 */
#include "settings/size_names.h"

#include "app/clock_sizes.h"
#include "app/unit1.h"

std::string checked_size_name(const TForm1& form) {
  std::string name;
  for (const ClockSize& size : kClockSizes) {
    if ((form.*size.item)->Checked())
      name = size.name;
  }
  return name;
}
