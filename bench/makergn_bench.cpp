// The cost of rebuilding the clock's shape, as the tick does once a second, at every size on an
// unscaled screen and on one at 200 %.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/clock_sizes.h"
#include "app/program.h"
#include "app/unit1.h"
#include "geometry/screen_scale.h"
#include "vcl/sim/desktop.h"

namespace {

std::vector<std::int64_t> every_size() {
  std::vector<std::int64_t> widths;
  for (const ClockSize& size : kClockSizes)
    widths.push_back(size.pixels);
  return widths;
}

void BM_MakeRgn(benchmark::State& state) {
  const int pixels_per_inch = static_cast<int>(96 * state.range(2) / 100);
  const int width = scaled_pixels(static_cast<int>(state.range(0)), pixels_per_inch);
  state.counters["pixels"] = width;
  vcl::sim::Desktop desktop;
  desktop.set_pixels_per_inch(pixels_per_inch);
  desktop.set_time_of_day(((10 * 60 + 10) * 60 + 40) * 1000);
  desktop.set_executable_path(
      (std::filesystem::temp_directory_path() / "orvelle-bench-no-settings" / "orvelle").string());
  desktop.set_session([&] {
    Form1->SetWidth(width);
    Form1->SetHeight(width);
    Form1->FShowTime = state.range(1) != 0;
    // A second later each time, as the tick builds it: the second hand moves on every build.
    std::int32_t time = desktop.time_of_day();
    for (auto _ : state) {
      time = (time + 1000) % 86'400'000;
      desktop.set_time_of_day(time);
      Form1->MakeRgn();
    }
  });
  vcl::run_program(orvelle_program);
}

BENCHMARK(BM_MakeRgn)
    ->ArgsProduct({every_size(), {0, 1}, {100, 200}})
    ->ArgNames({"size", "time_box", "percent"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
