#include "lee_light.h"

#include "frame_math.h"

namespace arm {
namespace {

constexpr double RANGE = 20.0;  // m
// Attenuation: constant, linear and quadratic coefficients.
constexpr double ATTENUATION_0 = 0.5;
constexpr double ATTENUATION_1 = 1.25;
constexpr double ATTENUATION_2 = 0.1;
const double UMBRA = 52.0 * RAD;     // full cone angle
const double PENUMBRA = 62.4 * RAD;  // full cone angle
constexpr COLOUR4 DIFFUSE{0.949f, 0.988f, 1.0f, 0.0f};
constexpr COLOUR4 NO_COLOUR{0.0f, 0.0f, 0.0f, 0.0f};  // no specular or ambient part

}  // namespace

LightEmitter* addLeeLight(const VESSEL& vessel, const VECTOR3& position, const VECTOR3& direction) {
  return vessel.AddSpotLight(position, direction, RANGE, ATTENUATION_0, ATTENUATION_1, ATTENUATION_2, UMBRA, PENUMBRA,
                             DIFFUSE, NO_COLOUR, NO_COLOUR);
}

}  // namespace arm
