// Small pieces the arms' closed-form chains share.
#pragma once

#include <cmath>

#include "frame_math.h"

struct SinCos {
  double sin;
  double cos;
};

// Sine and cosine of an angle given in degrees.
inline SinCos sinCosDegrees(double degrees) {
  const double radians = degrees * RAD;
  return {std::sin(radians), std::cos(radians)};
}

// Sine and cosine of the sum of two angles, without another trig call.
inline SinCos sumOf(const SinCos& a, const SinCos& b) {
  return {a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin};
}
