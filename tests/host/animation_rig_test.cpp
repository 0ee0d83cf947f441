#include "animation_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A component keeps its angle as a float, as the simulator does: a quarter
// turn is off by 4e-8 rad.
void expectNear(const VECTOR3& a, const VECTOR3& b, double tol = 2e-7) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(AnimationRig, RotatesByTheRightHandFormulaOnTheCoordinates) {
  VECTOR3 point[1] = {{0, 0, 1}};
  host::AnimationRig rig;
  const int a = rig.create(0.0);
  MGROUP_ROTATE about_y(LOCALVERTEXLIST, MAKEGROUPARRAY(point), 1, {0, 0, 0}, {0, 1, 0}, kPi / 2);
  rig.addComponent(a, 0, 1, about_y, nullptr);
  rig.set(a, 1.0);
  expectNear(point[0], {1, 0, 0});  // about +y, +z goes to +x
}

TEST(AnimationRig, CarriesAPointArrayThroughAChainOfTwoRotations) {
  VECTOR3 points[2] = {{0, 0, 3}, {0, 0, 2}};
  host::AnimationRig rig;
  const int outer = rig.create(0.0), inner = rig.create(0.0);
  UINT groups[1] = {0};
  MGROUP_ROTATE turnA(0, groups, 1, {1, 0, 0}, {0, 1, 0}, kPi);  // 180 deg over the state range
  auto* parent = rig.addComponent(outer, 0, 1, turnA, nullptr);
  MGROUP_ROTATE turnB(LOCALVERTEXLIST, MAKEGROUPARRAY(points), 2, {0, 0, 2}, {1, 0, 0}, kPi / 2);
  rig.addComponent(inner, 0, 1, turnB, parent);

  rig.set(inner, 1.0);  // (0,0,3) about x through (0,0,2): to (0,-1,2)
  expectNear(points[0], {0, -1, 2});
  rig.set(outer, 0.5);  // then the parent turns 90 deg about y through (1,0,0)
  expectNear(points[0], {3, -1, 1});
  expectNear(points[1], {3, 0, 1});  // the pivot rides along
  expectNear(rig.groupMotion(0, 0).apply({1, 0, 1}), {2, 0, 0});

  // Poses come from the rest pose: going back gives the rest values exactly.
  for (int i = 0; i < 1000; ++i) rig.set(outer, i % 7 / 7.0);
  rig.set(outer, 0.0);
  rig.set(inner, 0.0);
  EXPECT_EQ(points[0].z, 3.0);
  EXPECT_EQ(points[0].y, 0.0);
}

TEST(AnimationRig, ClampsStatesToTheComponentRangeAndCountsFromTheInitialState) {
  VECTOR3 point[1] = {{1, 0, 0}};
  host::AnimationRig rig;
  const int a = rig.create(0.5);
  MGROUP_ROTATE about_z(LOCALVERTEXLIST, MAKEGROUPARRAY(point), 1, {0, 0, 0}, {0, 0, 1}, kPi);
  rig.addComponent(a, 0.5, 1.0, about_z, nullptr);
  rig.set(a, 0.25);  // below the range: as at 0.5, no turn
  expectNear(point[0], {1, 0, 0});
  rig.set(a, 2.0);  // above: the full half turn
  expectNear(point[0], {-1, 0, 0});
}

}  // namespace
