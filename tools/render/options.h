#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/clock_sizes.h"

struct RenderOptions {
  enum class Output { kRects, kPng, kState };

  std::int32_t time_of_day_ms = 0;
  const ClockSize* size = nullptr;
  std::optional<bool> seconds;
  std::optional<bool> time_box;
  std::optional<std::string> dir;
  int screen_width = 1024;
  int screen_height = 768;
  // The screen's resolution: 96 pixels per inch at a scale of 1.
  int pixels_per_inch = 96;
  Output output = Output::kRects;
  std::string png_path;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `now` is the time of day used when no --time is given. Throws UsageError.
RenderOptions parse_render_options(const std::vector<std::string>& args, std::int32_t now);

extern const char* const kRenderUsage;
