/*
 * Reads the time of day from the function set_time_source installed, or from the system clock
 * while none is set.
 */
#include "rtl/time_of_day.h"

#include <utility>

#include "rtl/os.h"

namespace rtl {

namespace {

std::function<std::int32_t()> time_source;

}  // namespace

std::int32_t time_of_day_ms() {
  return time_source ? time_source() : os::time_of_day_ms();
}

void set_time_source(std::function<std::int32_t()> source) {
  time_source = std::move(source);
}

}  // namespace rtl
