// The animation rig of the arm mesh "Ostrel": one chain from the shoulder to
// the wrist roll, and the points the host carries along with the wrist.
//
// Joint animations start at state 0.5 and span 560 deg, so a joint's rotation
// equals its angle; each joint's rotation hangs on the one before it.
#include <array>
#include <cassert>

#include "frame_math.h"
#include "geometry.h"
#include "joint_limit.h"
#include "ostrel.h"

using namespace ostrel;

namespace {

constexpr double JOINT_SPAN = 560.0;  // deg over the full animation, -280 to 280
constexpr double NEUTRAL_STATE = 0.5;

constexpr VECTOR3 YAW_AXIS{0, 1, 0};
constexpr VECTOR3 PITCH_AXIS{-1, 0, 0};
constexpr VECTOR3 ROLL_AXIS{0, 0, -1};

struct JointRow {
  std::vector<UINT> groups;
  VECTOR3 pivot;
  VECTOR3 axis;
};

// By joint code, shoulder first.
const std::array<JointRow, JointAngles::count>& jointRows() {
  static const std::array<JointRow, JointAngles::count> rows{{
      {{0}, SY_POS, YAW_AXIS},
      {{1}, SP_POS, PITCH_AXIS},
      {{2}, EP_POS, PITCH_AXIS},
      {{3, 4}, WP_POS, PITCH_AXIS},
      {{5}, WY_POS, YAW_AXIS},
      {{6}, WR_POS, ROLL_AXIS},
  }};
  return rows;
}

}  // namespace

void Ostrel::defineAnimations() {
  ANIMATIONCOMPONENT_HANDLE parent = nullptr;
  for (int joint = 0; joint < JointAngles::count; ++joint) {
    const JointRow& row = jointRows()[static_cast<std::size_t>(joint)];
    jointAnim[static_cast<std::size_t>(joint)] = CreateAnimation(NEUTRAL_STATE);
    RigRotation rotation{row.groups, nullptr};
    rotation.rotation =
        std::make_unique<MGROUP_ROTATE>(armMeshIndex, rotation.groups.data(), static_cast<UINT>(rotation.groups.size()),
                                        row.pivot, row.axis, JOINT_SPAN * RAD);
    parent = addRotation(jointAnim[static_cast<std::size_t>(joint)], std::move(rotation), parent);
  }
  // The wrist points ride on the wrist roll: a rotation of 0 deg on an
  // animation of their own, never set.
  const UINT pointsAnimation = CreateAnimation(NEUTRAL_STATE);
  RigRotation points{{},
                     std::make_unique<MGROUP_ROTATE>(LOCALVERTEXLIST, MAKEGROUPARRAY(wristPoints.data()),
                                                     static_cast<UINT>(wristPoints.size()), WR_POS, ROLL_AXIS, 0.0)};
  addRotation(pointsAnimation, std::move(points), parent);
}

ANIMATIONCOMPONENT_HANDLE Ostrel::addRotation(UINT animation, RigRotation rotation, ANIMATIONCOMPONENT_HANDLE parent) {
  rigRotations.push_back(std::move(rotation));
  return AddAnimationComponent(animation, 0.0, 1.0, rigRotations.back().rotation.get(), parent);
}

bool Ostrel::setJoint(int joint, double angle) {
  assert(joint >= 0 && joint < JointAngles::count);
  if (!arm::isWithinJointLimit(angle)) return false;
  SetAnimation(jointAnim[static_cast<std::size_t>(joint)], linearMap(-JOINT_SPAN / 2, 0, JOINT_SPAN / 2, 1, angle));
  jointAngle[joint] = angle;
  poseDirty = true;
  cameraDirty = true;
  return true;
}
