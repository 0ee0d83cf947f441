/*
 * Pins down the conventions of the arm's frame arithmetic: the sense and order of rotations, the
 * angles read back from a matrix, the roll of a view, and the unit and axis conversions. Expected
 * values come from tables, from matrices composed in the test or from numbers worked out
 * beforehand. A tolerance of 0 demands the exact result, where others allow for rounding.
 */
#include "frame_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vector_near.h"

namespace {

constexpr double PI = 3.141592653589793;

struct AxisTurn {
  const char* name;
  MATRIX3 (*rotation)(double);
  VECTOR3 axis;
  VECTOR3 from, to;  // a quarter turn takes `from` to `to`
};

// Right-handed: y toward z about x, z toward x about y, x toward y about z,
// the matrices and Rodrigues' formula alike.
TEST(Rotation, TurnsRightHandedAboutEachAxis) {
  const AxisTurn turns[] = {
      {"x", arm::rotationX, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"y", arm::rotationY, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"z", arm::rotationZ, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
  };
  const VECTOR3 v{0.3, -0.5, 0.8};
  for (const AxisTurn& turn : turns) {
    SCOPED_TRACE(turn.name);
    EXPECT_TRUE(vectorNear(mul(turn.rotation(PI / 2), turn.from), turn.to, 1e-15));
    EXPECT_TRUE(vectorNear(arm::rotateAboutAxis(turn.axis, PI / 2, turn.from), turn.to, 1e-15));
    // An oblique vector and an angle of 0.7 rad make the formula and the matrix agree where no
    // component is trivially 0 or 1.
    EXPECT_TRUE(vectorNear(arm::rotateAboutAxis(turn.axis, 0.7, v), mul(turn.rotation(0.7), v), 1e-15));
  }
}

TEST(Rotation, LeavesAVectorAtAngleZeroOrAlongTheAxis) {
  const VECTOR3 axis = unit(_V(1, 2, -2));
  EXPECT_TRUE(vectorNear(arm::rotateAboutAxis(axis, 0, _V(0.3, -0.5, 0.8)), _V(0.3, -0.5, 0.8), 0));
  EXPECT_TRUE(vectorNear(arm::rotateAboutAxis(axis, 1.1, axis * 2.5), axis * 2.5, 1e-15));
}

TEST(Rotation, RotatesAboutXYZInThatOrder) {
  // The vector comes first, the angles second. The expected result is that of rotationX *
  // rotationY * rotationZ, so the z turn reaches the vector first: 0.7 rad about z gives about
  // (0.5516, -0.1892, 0.8), then y and x follow.
  EXPECT_TRUE(
      vectorNear(arm::rotateXYZ(_V(0.3, -0.5, 0.8), _V(0.2, -0.4, 0.7)), _V(0.196487, -0.374446, 0.895088), 1e-6));
}

// Roll acts first, then yaw, then pitch. The pitch turn about y leaves the matrix's second row
// alone, so m21 is the sine of yaw.
MATRIX3 fromPitchYawRoll(double pitch, double yaw, double roll) {
  return mul(arm::rotationY(pitch), mul(arm::rotationZ(yaw), arm::rotationX(roll)));
}

TEST(PitchYawRoll, RecoversTheAnglesAwayFromVerticalYaw) {
  EXPECT_TRUE(vectorNear(arm::pitchYawRoll(identity()), _V(0, 0, 0), 0));
  const VECTOR3 anglesInDegrees[] = {{10, 20, 30}, {-179, 45, 179}, {180, -60, -90}, {35, 89.18, -120},
                                     {-90, -89.18, 180}};
  for (const VECTOR3& degrees : anglesInDegrees) {
    const VECTOR3 angles = degrees * RAD;
    EXPECT_TRUE(vectorNear(arm::pitchYawRoll(fromPitchYawRoll(angles.x, angles.y, angles.z)), angles, 1e-9))
        << degrees.x << " " << degrees.y << " " << degrees.z;
  }
}

// With yaw at 90 degrees, pitch and roll turn about the same line and only their combination can
// be recovered: pitch 0.3 and roll 0.5 come back as pitch 0 and roll 0.8. The switch lies between
// 89.18 degrees (sine 0.999898), still separated in the test above, and 89.19 degrees (sine
// 0.999900).
TEST(PitchYawRoll, GivesAllOfTheTurnToRollAtVerticalYaw) {
  for (const double yaw : {89.19 * RAD, -89.19 * RAD, PI / 2}) {
    const MATRIX3 m = fromPitchYawRoll(0.3, yaw, 0.5);
    const VECTOR3 angles = arm::pitchYawRoll(m);
    EXPECT_EQ(angles.x, 0);
    EXPECT_NEAR(angles.y, yaw, 1e-12);
    EXPECT_EQ(angles.z, std::atan2(m.m32, -m.m12));
  }
}

// Rounding in a matrix built from mesh points can push m21 past 1.
TEST(PitchYawRoll, ToleratesASineOfYawRoundedBeyondOne) {
  MATRIX3 m = fromPitchYawRoll(0, PI / 2, 0.25);
  m.m21 = std::nextafter(1.0, 2.0);
  const VECTOR3 angles = arm::pitchYawRoll(m);
  EXPECT_EQ(angles.y, PI / 2);
  EXPECT_NEAR(angles.z, 0.25, 1e-12);
}

struct Tilt {
  VECTOR3 view, up;
  double angle;
};

TEST(TiltAngle, MeasuresTheRollFromTheVerticalReference) {
  const Tilt tilts[] = {
      {{0, 0, 1}, {1, 0, 0}, -PI / 2},
      {{0, 0, 1}, {-1, 0, 0}, PI / 2},
      {{1, 0, 0}, {0, 0, 1}, PI / 2},
      {{0, 0, 1}, {0, 3, 0}, 0},
      {{0, 0, 1}, {0, -1, 0}, PI},
  };
  for (const Tilt& tilt : tilts) {
    // tiltAngle can change the view it is given, so it gets a copy, which must come back untouched
    // for these views.
    VECTOR3 view = tilt.view;
    EXPECT_NEAR(arm::tiltAngle(view, tilt.up), tilt.angle, 1e-12);
    EXPECT_TRUE(vectorNear(view, tilt.view, 0));
  }
}

// A view too close to vertical is replaced by one 0.01 degrees off it toward x, (sin 0.01°, ±cos
// 0.01°, 0). The second case is only nearly vertical, and its z part of 0.01 is discarded.
TEST(TiltAngle, MovesAVerticalViewOffTheVertical) {
  VECTOR3 down{0, -1, 0};
  EXPECT_NEAR(arm::tiltAngle(down, _V(1, 0, 0)), 0.01 * RAD, 1e-9);
  EXPECT_TRUE(vectorNear(down, _V(0.000174532924314, -0.999999984769, 0), 0));
  VECTOR3 up{0, 0.99995, 0.01};
  arm::tiltAngle(up, _V(1, 0, 0));
  EXPECT_TRUE(vectorNear(up, _V(0.000174532924314, 0.999999984769, 0), 0));
}

TEST(LinearMap, ExtendsTheLineWithoutClamping) {
  // The line runs through (-280, 0) and (280, 1): 270 gives 550/560, and 560, beyond the end,
  // gives 840/560 = 1.5.
  EXPECT_DOUBLE_EQ(arm::linearMap(-280, 0, 280, 1, 0), 0.5);
  EXPECT_NEAR(arm::linearMap(-280, 0, 280, 1, 270), 0.982142857142857, 1e-15);
  EXPECT_DOUBLE_EQ(arm::linearMap(-280, 0, 280, 1, 560), 1.5);
}

TEST(Units, ConvertAsTheReadoutsShowThem) {
  EXPECT_NEAR(arm::metresToInches(_V(17.21, 0, -1)).x, 677.5590551181, 1e-9);
  EXPECT_EQ(arm::metresToInches(_V(17.21, 0, -1)).z, -12 / 0.3048);
  EXPECT_EQ(180 * RAD, PI);
  EXPECT_EQ(PI * DEG, 180);
  // Shoulder x is vessel z, y is vessel x, and z is vessel y negated.
  EXPECT_TRUE(vectorNear(arm::vesselToShoulder(_V(1, 2, 3)), _V(3, 1, -2), 0));
}

}  // namespace
