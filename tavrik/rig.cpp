// The animation rig of the arm mesh "TavrikF": the seven joints, the boom
// fold and the two boom cameras, and the points they carry.
//
// The chain starts at the LEE1 end, which never moves in the mesh frame;
// every other part hangs on the rotation before it. Joint animations map
// angles as joint_animation.h says.
#include <cassert>

#include "geometry.h"
#include "joint_animation.h"
#include "operator_interface.h"
#include "tavrik.h"

namespace tavrik {

using arm::JOINT_ANIMATION_SPAN;
using arm::NEUTRAL_STATE;

namespace {

constexpr double FOLD_SPAN = 180.0;  // deg; the fold animation starts open, at state 1
constexpr double PAN_SPAN = 350.0;   // deg, -175 to 175
constexpr double TILT_SPAN = 182.0;  // deg
// The angles at the animations' initial state: pan 0 sits at the modelled
// pose, tilt 0 one degree from it.
constexpr double PAN_AT_NEUTRAL_STATE = 0.0;
constexpr double TILT_AT_NEUTRAL_STATE = -1.0;
constexpr double FOLD_OPEN_STATE = 1.0;

constexpr VECTOR3 ROLL_AXIS{{0, 0, -1}};
constexpr VECTOR3 YAW_AXIS{{0, 1, 0}};
constexpr VECTOR3 PITCH_AXIS{{-1, 0, 0}};
constexpr VECTOR3 FOLD_AXIS{{1, 0, 0}};
constexpr VECTOR3 BOOM_A_PAN_AXIS{{1, 0, 0}};
constexpr VECTOR3 BOOM_B_PAN_AXIS{{-1, 0, 0}};
constexpr VECTOR3 TILT_AXIS{{0, -1, 0}};

// LEE2 as modelled: out along +z, its rotation reference up.
constexpr arm::LeeMarks LEE2_MARKS{
    ROLL2_POS, {{-0.829, 0.703, 9.605}}, {{-0.829, 1.703, 8.605}}, LEE2_CAM_POS, LEE2_LIGHT_POS};

// Mesh groups 44 to 64: the LEE2 end.
std::vector<UINT> lee2EndGroups() {
  std::vector<UINT> groups;
  for (UINT group = 44; group <= 64; ++group) groups.push_back(group);
  return groups;
}

}  // namespace

void Tavrik::defineAnimations() {
  // Animations are created in the order of the rows they drive.
  const auto jointAnimation = [this](int meshOrder) {
    return jointAnim[1][meshOrder] = createAnimation(NEUTRAL_STATE);
  };
  const auto boomCamAnimation = [this](BoomCamAnimation slot) {
    return cameras.boomCamAnim[slot] = createAnimation(NEUTRAL_STATE);
  };

  const auto roll1 = rotateGroups(jointAnimation(0), {21}, ROLL1_POS, ROLL_AXIS, JOINT_ANIMATION_SPAN, nullptr);
  const auto yaw1 = rotateGroups(jointAnimation(1), {22}, YAW1_POS, YAW_AXIS, JOINT_ANIMATION_SPAN, roll1);
  const auto pitch1 =
      rotateGroups(jointAnimation(2), {23, 24, 25, 29, 30}, PITCH1_POS, PITCH_AXIS, JOINT_ANIMATION_SPAN, yaw1);
  fold.foldAnim = createAnimation(FOLD_OPEN_STATE);
  const auto foldA = rotateGroups(fold.foldAnim, {28, 31, 32}, FOLD_A_POS, FOLD_AXIS, FOLD_SPAN, pitch1);
  const auto panA =
      rotateGroups(boomCamAnimation(BOOM_A_PAN_ANIM), {26}, BOOM_A_PAN_POS, BOOM_A_PAN_AXIS, PAN_SPAN, foldA);
  cameras.boomCamTilt[0] =
      rotateGroups(boomCamAnimation(BOOM_A_TILT_ANIM), {27}, BOOM_A_TILT_POS, TILT_AXIS, TILT_SPAN, panA);

  const auto elbow =
      rotateGroups(jointAnimation(3), {34, 39, 40, 41}, ELBOW_POS, PITCH_AXIS, JOINT_ANIMATION_SPAN, pitch1);
  const auto foldB = rotateGroups(fold.foldAnim, {33, 35, 38}, FOLD_B_POS, FOLD_AXIS, FOLD_SPAN, elbow);
  const auto panB =
      rotateGroups(boomCamAnimation(BOOM_B_PAN_ANIM), {36}, BOOM_B_PAN_POS, BOOM_B_PAN_AXIS, PAN_SPAN, foldB);
  cameras.boomCamTilt[1] =
      rotateGroups(boomCamAnimation(BOOM_B_TILT_ANIM), {37}, BOOM_B_TILT_POS, TILT_AXIS, TILT_SPAN, panB);

  const auto pitch2 = rotateGroups(jointAnimation(4), {42}, PITCH2_POS, PITCH_AXIS, JOINT_ANIMATION_SPAN, elbow);
  const auto yaw2 = rotateGroups(jointAnimation(5), {43}, YAW2_POS, YAW_AXIS, JOINT_ANIMATION_SPAN, pitch2);
  const auto roll2 = rotateGroups(jointAnimation(6), lee2EndGroups(), ROLL2_POS, ROLL_AXIS, JOINT_ANIMATION_SPAN, yaw2);
  carryWristMarks(roll2, LEE2_MARKS);

  // Counted from LEE2, the joints meet the mesh joints in reverse order.
  for (int joint = 0; joint < JointAngles::count; ++joint)
    jointAnim[0][joint] = jointAnim[1][JointAngles::count - 1 - joint];
}

void Tavrik::turnJointAnimation(int joint, double state) {
  assert(activeLee == 0 || activeLee == 1);
  // With LEE2 as the base the yaw joints turn the other way, so that the
  // re-expressed angles of a base switch leave the mesh where it is.
  if (activeLee == 0 && (joint == SY || joint == WY)) state = 1 - state;
  setAnimation(jointAnim[activeLee][joint], state);
}

void Tavrik::applyCameraAnimations() {
  setAnimation(cameras.boomCamAnim[BOOM_A_PAN_ANIM],
               arm::animationState(cameras.boomCamAngle[BOOM_A_PAN], PAN_AT_NEUTRAL_STATE, PAN_SPAN));
  setAnimation(cameras.boomCamAnim[BOOM_A_TILT_ANIM],
               arm::animationState(cameras.boomCamAngle[BOOM_A_TILT], TILT_AT_NEUTRAL_STATE, TILT_SPAN));
  setAnimation(cameras.boomCamAnim[BOOM_B_PAN_ANIM],
               arm::animationState(cameras.boomCamAngle[BOOM_B_PAN], PAN_AT_NEUTRAL_STATE, PAN_SPAN));
  setAnimation(cameras.boomCamAnim[BOOM_B_TILT_ANIM],
               arm::animationState(cameras.boomCamAngle[BOOM_B_TILT], TILT_AT_NEUTRAL_STATE, TILT_SPAN));
}

std::array<VECTOR3, 3> Tavrik::boomCamPoints(int camera) const {
  assert(camera == BOOM_A_CAMERA || camera == BOOM_B_CAMERA);
  const bool boomA = camera == BOOM_A_CAMERA;
  const VECTOR3* rest = boomA ? BOOM_A_CAM_POINTS : BOOM_B_CAM_POINTS;
  const arm::RigidMotion motion = rigMotion(*cameras.boomCamTilt[boomA ? 0 : 1]);
  return {motion.apply(rest[0]), motion.apply(rest[1]), motion.apply(rest[2])};
}

}  // namespace tavrik
