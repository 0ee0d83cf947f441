// The animation rig of the arm mesh "Ostrel": one chain from the shoulder to
// the wrist roll, which carries the LEE's marks.
//
// Joint animations map angles as joint_animation.h says; each joint's
// rotation hangs on the one before it.
#include <array>

#include "geometry.h"
#include "joint_animation.h"
#include "ostrel.h"

namespace ostrel {

namespace {

constexpr VECTOR3 YAW_AXIS{{0, 1, 0}};
constexpr VECTOR3 PITCH_AXIS{{-1, 0, 0}};
constexpr VECTOR3 ROLL_AXIS{{0, 0, -1}};

// The LEE as modelled: out along +z, its rotation reference down.
constexpr arm::LeeMarks LEE_MARKS{WR_POS, {{-0.188, 0.665, 6.43}}, {{-0.188, -0.335, 5.43}}, CAM_POS, LIGHT_POS};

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
  const arm::RigRotation* parent = nullptr;
  for (int joint = 0; joint < JointAngles::count; ++joint) {
    const JointRow& row = jointRows()[static_cast<std::size_t>(joint)];
    const UINT animation = jointAnim[static_cast<std::size_t>(joint)] = createAnimation(arm::NEUTRAL_STATE);
    parent = rotateGroups(animation, row.groups, row.pivot, row.axis, arm::JOINT_ANIMATION_SPAN, parent);
  }
  carryWristMarks(parent, LEE_MARKS);
}

void Ostrel::turnJointAnimation(int joint, double state) {
  setAnimation(jointAnim[static_cast<std::size_t>(joint)], state);
}

}  // namespace ostrel
