#pragma once

#include <array>
#include <cstdint>

#include "vcl/types.h"

// Outlines in the design space: 300 units across, origin at the dial centre, y pointing down.

struct TIntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const TIntPoint&) const = default;
};

struct TIntQuad {
  TIntPoint P1, P2, P3, P4;

  bool operator==(const TIntQuad&) const = default;
};

struct TRealPoint {
  double x = 0;
  double y = 0;

  bool operator==(const TRealPoint&) const = default;
};

struct TRealQuad {
  TRealPoint P1, P2, P3, P4;

  bool operator==(const TRealQuad&) const = default;
};

// The form in which the platform takes a polygon.
using TPointArray = std::array<vcl::TPoint, 4>;
