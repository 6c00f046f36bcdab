#include <benchmark/benchmark.h>

#include <ctime>

#include "rtl/os/posix/local_zone.h"
#include "rtl/time_of_day.h"

namespace {

// What every reading of the clock costs, the once-a-second look at the zone file included
// in the share that falls to each reading.
void BM_TimeOfDay(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(rtl::time_of_day_ms());
}
BENCHMARK(BM_TimeOfDay);

// The reading that comes first in a new second: the zone file is looked at.
void BM_LocalZoneLook(benchmark::State& state) {
  std::time_t second = std::time(nullptr);
  for (auto _ : state)
    rtl::os::follow_local_zone(++second);
}
BENCHMARK(BM_LocalZoneLook);

}  // namespace
