#include "clock/time_split.h"

void MsToHMS(std::int32_t time, std::int32_t& hours, std::int32_t& minutes, std::int32_t& seconds) {
  hours = time / 3'600'000;
  minutes = (time / 60'000) % 60;
  seconds = (time / 1'000) % 60;
}
