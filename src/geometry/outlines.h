#pragma once

#include "geometry/quads.h"

// Each outline runs clockwise on the screen: the outer end's left and right corners, then the
// other end's right and left corners. The hands stop short of the centre, where the hub disc sits;
// only the second hand crosses it.
inline constexpr TIntQuad kHourHandOutline = {{-4, -100}, {4, -100}, {5, -20}, {-5, -20}};
inline constexpr TIntQuad kMinuteHandOutline = {{-3, -125}, {3, -125}, {5, -20}, {-5, -20}};
inline constexpr TIntQuad kSecondHandOutline = {{-2, -150}, {2, -150}, {4, 50}, {-4, 50}};
inline constexpr TIntQuad kHourMarkOutline = {{-5, -150}, {5, -150}, {5, -130}, {-5, -130}};
