#pragma once

#include <cstdint>
#include <functional>

namespace rtl {

// Milliseconds since local midnight on the wall clock (local time, not UTC), 0 to 86399999.
std::int32_t time_of_day_ms();

// Lets tests and the simulated desktop set the time; an empty function restores the real clock.
void set_time_source(std::function<std::int32_t()> source);

}  // namespace rtl
