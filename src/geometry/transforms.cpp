#include <cmath>
#include <numbers>

#include "app/unit1.h"

// The pixels of the face depend on how every step rounds: each step works at extended precision
// and rounds once when it stores a double, and the last step rounds ties to even. Changing any
// of this moves single pixels at some angles and sizes.

using Extended = long double;

TRealQuad TForm1::I_R(TIntQuad Q) {
  auto to_real = [](TIntPoint p) { return TRealPoint{double(p.x), double(p.y)}; };
  return {to_real(Q.P1), to_real(Q.P2), to_real(Q.P3), to_real(Q.P4)};
}

TIntQuad TForm1::R_I(TRealQuad Q) {
  // nearbyint follows the default rounding mode, round half to even.
  auto to_int = [](TRealPoint p) {
    return TIntPoint{static_cast<std::int32_t>(std::nearbyint(p.x)),
                     static_cast<std::int32_t>(std::nearbyint(p.y))};
  };
  return {to_int(Q.P1), to_int(Q.P2), to_int(Q.P3), to_int(Q.P4)};
}

TPointArray TForm1::I_P(TIntQuad Q) {
  return {{{Q.P1.x, Q.P1.y}, {Q.P2.x, Q.P2.y}, {Q.P3.x, Q.P3.y}, {Q.P4.x, Q.P4.y}}};
}

TRealQuad TForm1::Rotate(TRealQuad Q, double Angle) {
  return {RotateP(Q.P1, Angle), RotateP(Q.P2, Angle), RotateP(Q.P3, Angle), RotateP(Q.P4, Angle)};
}

TRealQuad TForm1::Move(TRealQuad Q, std::int32_t DX, std::int32_t DY) {
  auto shift = [DX, DY](TRealPoint p) {
    return TRealPoint{static_cast<double>(Extended(p.x) + DX),
                      static_cast<double>(Extended(p.y) + DY)};
  };
  return {shift(Q.P1), shift(Q.P2), shift(Q.P3), shift(Q.P4)};
}

// No angle is special-cased: at multiples of 90 degrees the sine or cosine that would be zero
// keeps its tiny residue, and that residue decides some pixels.
TRealPoint TForm1::RotateP(TRealPoint P, double Angle) {
  const double theta = static_cast<double>(std::numbers::pi_v<Extended> * Angle / 180);
  const Extended c = std::cos(theta);
  const Extended s = std::sin(theta);
  return {static_cast<double>(P.x * c + P.y * s), static_cast<double>(-P.x * s + P.y * c)};
}

// The factor is formed before the multiplication: w * x / 300 would round differently.
TRealQuad TForm1::Scale(TRealQuad Q, double Size) {
  const Extended factor = Extended(Size) / 300;
  auto scale = [factor](TRealPoint p) {
    return TRealPoint{static_cast<double>(p.x * factor), static_cast<double>(p.y * factor)};
  };
  return {scale(Q.P1), scale(Q.P2), scale(Q.P3), scale(Q.P4)};
}
