#include <cmath>
#include <numbers>

#include "app/unit1.h"

// The pixels of the face depend on how every step rounds: each step works at extended precision
// and rounds once when it stores a double, and the last step rounds ties to even. Changing any
// of this moves single pixels at some angles and sizes.

using Extended = long double;

TRealQuad TForm1::I_R(TIntQuad q) {
  auto to_real = [](TIntPoint p) { return TRealPoint{double(p.x), double(p.y)}; };
  return {to_real(q.P1), to_real(q.P2), to_real(q.P3), to_real(q.P4)};
}

TIntQuad TForm1::R_I(TRealQuad q) {
  // nearbyint follows the default rounding mode, round half to even.
  auto to_int = [](TRealPoint p) {
    return TIntPoint{static_cast<std::int32_t>(std::nearbyint(p.x)),
                     static_cast<std::int32_t>(std::nearbyint(p.y))};
  };
  return {to_int(q.P1), to_int(q.P2), to_int(q.P3), to_int(q.P4)};
}

TPointArray TForm1::I_P(TIntQuad q) {
  return {{{q.P1.x, q.P1.y}, {q.P2.x, q.P2.y}, {q.P3.x, q.P3.y}, {q.P4.x, q.P4.y}}};
}

TRealQuad TForm1::Rotate(TRealQuad q, double angle) {
  return {RotateP(q.P1, angle), RotateP(q.P2, angle), RotateP(q.P3, angle), RotateP(q.P4, angle)};
}

TRealQuad TForm1::Move(TRealQuad q, std::int32_t dx, std::int32_t dy) {
  auto shift = [dx, dy](TRealPoint p) {
    return TRealPoint{static_cast<double>(Extended(p.x) + dx),
                      static_cast<double>(Extended(p.y) + dy)};
  };
  return {shift(q.P1), shift(q.P2), shift(q.P3), shift(q.P4)};
}

// No angle is special-cased: at multiples of 90 degrees the sine or cosine that would be zero
// keeps its tiny residue, and that residue decides some pixels.
TRealPoint TForm1::RotateP(TRealPoint p, double angle) {
  const double theta = static_cast<double>(std::numbers::pi_v<Extended> * angle / 180);
  const Extended c = std::cos(theta);
  const Extended s = std::sin(theta);
  return {static_cast<double>(p.x * c + p.y * s), static_cast<double>(-p.x * s + p.y * c)};
}

// The factor is formed before the multiplication: w * x / 300 would round differently.
TRealQuad TForm1::Scale(TRealQuad q, double size) {
  const Extended factor = Extended(size) / 300;
  auto scale = [factor](TRealPoint p) {
    return TRealPoint{static_cast<double>(p.x * factor), static_cast<double>(p.y * factor)};
  };
  return {scale(q.P1), scale(q.P2), scale(q.P3), scale(q.P4)};
}
