#include "clock/time_split.h"

void MsToHMS(std::int32_t Time, std::int32_t& Hours, std::int32_t& Minutes, std::int32_t& Seconds) {
  Hours = Time / 3'600'000;
  Minutes = (Time / 60'000) % 60;
  Seconds = (Time / 1'000) % 60;
}
