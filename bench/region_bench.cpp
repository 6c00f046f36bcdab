/*
 * Times the region operations a clock face is built from: one rotated quad turned into a polygon
 * region, the hub disc, one union into an almost finished accumulator, and the whole face united
 * piece by piece. All of it uses one fixed 250-pixel dial with twelve hour marks, three hands, a
 * hub rectangle and a hub disc. Only BM_ClockFaceRegion builds the pieces inside its timed loop;
 * the other benchmarks build their inputs once, before timing starts.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "region/region.h"

namespace {

using region::FillMode;
using region::Point;
using region::Region;

constexpr int kDialWidth = 250;
constexpr int kCentre = kDialWidth / 2;

// A thin quad along the ray at `degrees` (clockwise from twelve o'clock), from `inner` to
// `outer` pixels out from the dial centre and `half_width` pixels either side of the ray.
std::array<Point, 4> radial_quad(double degrees, double inner, double outer, double half_width) {
  // Screen y grows downwards, so the direction is (sin, -cos); at 90 degrees it is (1, 0),
  // pointing right towards three o'clock.
  const double angle = degrees * std::numbers::pi / 180.0;
  const double along_x = std::sin(angle);
  const double along_y = -std::cos(angle);
  // A point is the centre, plus `distance` along the ray, plus `side` along the perpendicular
  // (-along_y, along_x), rounded to the nearest pixel; at 0 degrees a positive side lies to the
  // right.
  const auto at = [&](double distance, double side) {
    return Point{static_cast<int>(std::lround(kCentre + along_x * distance - along_y * side)),
                 static_cast<int>(std::lround(kCentre + along_y * distance + along_x * side))};
  };
  return {at(inner, -half_width), at(outer, -half_width), at(outer, half_width),
          at(inner, half_width)};
}

std::vector<std::array<Point, 4>> clock_quads() {
  std::vector<std::array<Point, 4>> quads;
  for (int mark = 0; mark < 12; ++mark) {
    // The hour marks are spaced 30 degrees apart and run from 100 to 122 pixels out, 8 pixels
    // wide.
    quads.push_back(radial_quad(30.0 * mark, 100, 122, 4));
  }
  // A negative inner distance makes each hand reach 10 or 15 pixels past the centre on the far
  // side.
  quads.push_back(radial_quad(305, -10, 65, 5));   // hour hand
  quads.push_back(radial_quad(60, -10, 100, 4));   // minute hand
  quads.push_back(radial_quad(243, -15, 110, 1));  // second hand
  return quads;
}

std::vector<Region> clock_pieces(const std::vector<std::array<Point, 4>>& quads) {
  std::vector<Region> pieces;
  for (const auto& quad : quads) {
    pieces.push_back(Region::polygon(quad, FillMode::kWinding));
  }
  // The hub rectangle is 36 by 16 pixels, centred on the dial.
  pieces.push_back(Region::rectangle(kCentre - 18, kCentre - 8, kCentre + 18, kCentre + 8));
  pieces.push_back(Region::ellipse(kCentre - 10, kCentre - 10, kCentre + 10, kCentre + 10));
  return pieces;
}

// The way the clock builds its window shape: each piece merged into one accumulator in turn.
Region united_in_turn(const std::vector<Region>& pieces) {
  // The accumulator starts as a default-constructed region, and each piece is united into it in
  // vector order.
  Region accumulator;
  for (const Region& piece : pieces) {
    accumulator.unite(piece);
  }
  return accumulator;
}

void BM_RotatedQuadPolygon(benchmark::State& state) {
  const auto quad = radial_quad(37, -10, 110, 5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Region::polygon(quad, FillMode::kWinding));
  }
}
BENCHMARK(BM_RotatedQuadPolygon);

void BM_HubDisc(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Region::ellipse(kCentre - 10, kCentre - 10, kCentre + 10, kCentre + 10));
  }
}
BENCHMARK(BM_HubDisc);

void BM_UniteAccumulatorWithPolygon(benchmark::State& state) {
  // The twelve marks take indices 0 to 11, the hour hand takes 12 and the minute hand takes 13.
  constexpr std::size_t kMinuteHandIndex = 13;
  auto quads = clock_quads();
  const auto minute_hand = quads[kMinuteHandIndex];
  // The minute hand is removed so that the accumulator holds every other piece, and the timed
  // union adds the minute hand last.
  quads.erase(quads.begin() + kMinuteHandIndex);
  const Region accumulator = united_in_turn(clock_pieces(quads));
  const Region hand = Region::polygon(minute_hand, FillMode::kWinding);
  for (auto _ : state) {
    benchmark::DoNotOptimize(accumulator.united(hand));
  }
  // Reports how many rectangles the accumulator holds, which measures the size of the union's
  // input.
  state.counters["accumulator_rects"] = static_cast<double>(accumulator.rects().size());
}
BENCHMARK(BM_UniteAccumulatorWithPolygon);

void BM_ClockFacePiecesUnited(benchmark::State& state) {
  const std::vector<Region> pieces = clock_pieces(clock_quads());
  for (auto _ : state) {
    benchmark::DoNotOptimize(united_in_turn(pieces));
  }
}
BENCHMARK(BM_ClockFacePiecesUnited);

void BM_ClockFaceRegion(benchmark::State& state) {
  const auto quads = clock_quads();
  std::size_t rect_count = 0;
  for (auto _ : state) {
    // The pieces are rebuilt on every iteration, so this time includes building the polygons and
    // the ellipse, unlike BM_ClockFacePiecesUnited.
    const Region face = united_in_turn(clock_pieces(quads));
    rect_count = face.rects().size();
    benchmark::DoNotOptimize(face);
  }
  state.counters["rects"] = static_cast<double>(rect_count);
}
BENCHMARK(BM_ClockFaceRegion);

}  // namespace
