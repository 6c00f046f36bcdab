#pragma once

#include <cstdint>

namespace orvelle_test {

// A time of day as the clock reads it, in milliseconds since midnight.
constexpr std::int32_t hms(int hours, int minutes, int seconds, int ms = 0) {
  return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
}

}  // namespace orvelle_test
