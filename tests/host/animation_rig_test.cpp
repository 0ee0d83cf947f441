#include "animation_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A component keeps its angle as a float, as the simulator does: a quarter
// turn is off by 4e-8 rad.
void expectNear(const VECTOR3& a, const VECTOR3& b, double tol = 2e-7) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

bool identical(const VECTOR3& a, const VECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool identical(const host::Affine& a, const host::Affine& b) {
  const MATRIX3 &p = a.R, &q = b.R;
  return identical(_V(p.m11, p.m12, p.m13), _V(q.m11, q.m12, q.m13)) &&
         identical(_V(p.m21, p.m22, p.m23), _V(q.m21, q.m22, q.m23)) &&
         identical(_V(p.m31, p.m32, p.m33), _V(q.m31, q.m32, q.m33)) && identical(a.t, b.t);
}

TEST(AnimationRig, AnAnimationThatDoesNotExistHasStateMinusOne) {
  host::AnimationRig rig;
  const int a = rig.create(0.25);
  EXPECT_EQ(rig.state(a), 0.25);
  EXPECT_EQ(rig.state(a + 1), -1.0);
  EXPECT_EQ(rig.state(-1), -1.0);
}

TEST(AnimationRig, RotatesByTheRightHandFormulaOnTheCoordinates) {
  VECTOR3 point[1] = {{0, 0, 1}};
  host::AnimationRig rig;
  const int a = rig.create(0.0);
  MGROUP_ROTATE about_y(LOCALVERTEXLIST, MAKEGROUPARRAY(point), 1, {0, 0, 0}, {0, 1, 0}, kPi / 2);
  rig.addComponent(a, 0, 1, about_y, nullptr);
  rig.set(a, 1.0);
  rig.drawPointArrays();
  expectNear(point[0], {1, 0, 0});  // about +y, +z goes to +x
}

// As in the simulator, a point array moves when the vessel is drawn, never
// when a component is added or a state set.
TEST(AnimationRig, PointArraysMoveOnlyWhenDrawn) {
  VECTOR3 point[1] = {{0, 0, 1}};
  host::AnimationRig rig;
  const int outer = rig.create(0.0), inner = rig.create(0.0);
  UINT groups[1] = {0};
  MGROUP_ROTATE turnA(0, groups, 1, {0, 0, 0}, {0, 1, 0}, kPi / 2);
  auto* parent = rig.addComponent(outer, 0, 1, turnA, nullptr);
  rig.set(outer, 1.0);
  MGROUP_ROTATE carry(LOCALVERTEXLIST, MAKEGROUPARRAY(point), 1, {0, 0, 0}, {1, 0, 0}, 0);
  rig.addComponent(inner, 0, 1, carry, parent);
  EXPECT_TRUE(identical(point[0], {0, 0, 1})) << "adding a component under a turned parent";
  rig.set(outer, 0.5);
  EXPECT_TRUE(identical(point[0], {0, 0, 1})) << "setting a state";
  expectNear(rig.groupMotion(0, 0).apply({0, 0, 1}), {std::sqrt(0.5), 0, std::sqrt(0.5)});
  rig.drawPointArrays();
  expectNear(point[0], {std::sqrt(0.5), 0, std::sqrt(0.5)});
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
  rig.drawPointArrays();
  expectNear(points[0], {0, -1, 2});
  rig.set(outer, 0.5);  // then the parent turns 90 deg about y through (1,0,0)
  rig.drawPointArrays();
  expectNear(points[0], {3, -1, 1});
  expectNear(points[1], {3, 0, 1});  // the pivot rides along
  expectNear(rig.groupMotion(0, 0).apply({1, 0, 1}), {2, 0, 0});

  // Poses come from the rest pose: going back gives the rest values exactly.
  for (int i = 0; i < 1000; ++i) {
    rig.set(outer, i % 7 / 7.0);
    rig.drawPointArrays();
  }
  rig.set(outer, 0.0);
  rig.set(inner, 0.0);
  rig.drawPointArrays();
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
  rig.drawPointArrays();
  expectNear(point[0], {1, 0, 0});
  rig.set(a, 2.0);  // above: the full half turn
  rig.drawPointArrays();
  expectNear(point[0], {-1, 0, 0});
}

// A rig of three chained joints, a branch off the first, a second component
// on one animation and a group component, changed one animation at a time:
// after every change, drawn, each point and group is where a recomputation
// of every component from the states gives it, to the last bit.
TEST(AnimationRig, AChangeLeavesEveryPoseAsTheFullRecomputationGivesIt) {
  struct Part {
    int animation;
    double state0, state1;
    VECTOR3 pivot, axis;
    double angle;
    int parent;  // index of an earlier part, or -1
  };
  const double r = 1 / std::sqrt(3.0);
  const std::array<Part, 6> parts{{{0, 0.0, 1.0, {0, 0, 0}, {0, 0, 1}, 2 * kPi, -1},
                                   {1, 0.2, 0.9, {1, 0, 0}, {0, 1, 0}, -kPi, 0},
                                   {2, 0.0, 1.0, {2, 0.5, 0}, {r, r, r}, 3 * kPi, 1},
                                   {3, 0.0, 1.0, {0, 1, 1}, {1, 0, 0}, kPi / 3, 0},
                                   {1, 0.5, 1.0, {0, 2, 0}, {0, 0, -1}, kPi / 2, 3},
                                   {2, 0.0, 1.0, {2, 0, 0}, {0, 1, 0}, kPi, 2}}};
  const std::array<double, 4> initial{0.5, 0.3, 0.0, 0.7};
  constexpr int GROUP_PART = 5;  // turns mesh 0, group 4; the others carry points
  std::array<std::array<VECTOR3, 2>, parts.size()> points{};
  std::array<std::array<VECTOR3, 2>, parts.size()> rest{};
  for (std::size_t i = 0; i < parts.size(); ++i) rest[i] = points[i] = {{{1.0 * i, 2, 3}, {-1, 0.5 * i, 2}}};

  host::AnimationRig rig;
  for (double state : initial) rig.create(state);
  std::deque<MGROUP_ROTATE> transforms;  // the rig keeps pointers to them: they must not move
  std::vector<HostAnimationComponent*> components;
  UINT group = 4;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    transforms.push_back(i == GROUP_PART ? MGROUP_ROTATE(0, &group, 1, p.pivot, p.axis, p.angle)
                                         : MGROUP_ROTATE(LOCALVERTEXLIST, MAKEGROUPARRAY(points[i].data()), 2, p.pivot,
                                                         p.axis, p.angle));
    components.push_back(rig.addComponent(p.animation, p.state0, p.state1, transforms.back(),
                                          p.parent < 0 ? nullptr : components[p.parent]));
  }

  std::array<double, 4> states = initial;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anyAnimation(0, 3);
  std::uniform_real_distribution<double> anyState(-0.2, 1.2);
  for (int change = 0; change < 200; ++change) {
    const int animation = anyAnimation(random);
    states[animation] = anyState(random);
    rig.set(animation, states[animation]);
    rig.drawPointArrays();

    std::array<host::Affine, parts.size()> motion;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Part& p = parts[i];
      const auto fraction = [&](double state) { return std::clamp((state - p.state0) / (p.state1 - p.state0), 0.0, 1.0); };
      // The angle as the component keeps it, a float.
      const double angle = static_cast<float>(p.angle);
      const host::Affine turn = host::rotationAbout(
          p.pivot, p.axis, angle * (fraction(states[p.animation]) - fraction(initial[p.animation])));
      motion[i] = p.parent < 0 ? turn : motion[p.parent].after(turn);
      if (i == GROUP_PART) continue;
      for (std::size_t k = 0; k < 2; ++k)
        ASSERT_TRUE(identical(points[i][k], motion[i].apply(rest[i][k]))) << "change " << change << ", part " << i;
    }
    ASSERT_TRUE(identical(rig.groupMotion(0, group), motion[GROUP_PART])) << "change " << change;
  }
}

}  // namespace
