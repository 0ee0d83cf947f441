#include "kinematics.h"

#include "chain_math.h"
#include "frame_math.h"
#include "geometry.h"

namespace tavrik {
namespace {

// The chain in closed form, evaluated with one sine-cosine pair per joint.
// After SR and SY the arm's frame is (x1, pitchAxis, yawAxis), right-handed:
// X along x1, the common axis of the three pitch joints along pitchAxis and
// the shoulder's Y along yawAxis. The pitch joints turn X and Y within the
// (x1, yawAxis) plane, so the direction of a link follows from the sum of
// the pitch angles before it, and each link adds a multiple of one of these
// vectors to the tip position.
struct StationChain {
  explicit StationChain(const JointAngles& q) {
    const arm::SinCos roll = arm::sinCosDegrees(q[SR]);
    const arm::SinCos yaw = arm::sinCosDegrees(q[SY]);
    const arm::SinCos shoulderPitch = arm::sinCosDegrees(q[SP]);
    const arm::SinCos upperArmPitch = arm::sumOf(shoulderPitch, arm::sinCosDegrees(q[EP]));
    const arm::SinCos wristPitch = arm::sinCosDegrees(q[SP] + q[EP] + q[WP]);  // summed in degrees
    const arm::SinCos wristYaw = arm::sinCosDegrees(q[WY]);

    yawAxis = {{0, -roll.sin, roll.cos}};
    x1 = {{yaw.cos, roll.cos * yaw.sin, roll.sin * yaw.sin}};
    pitchAxis = {{-yaw.sin, roll.cos * yaw.cos, roll.sin * yaw.cos}};

    shoulderYawPivot = _V(ROLL1_TO_YAW1, 0, 0) + yawAxis * YAW1_HEIGHT;
    shoulderPitchPivot = shoulderYawPivot - pitchAxis * SIDE_OFFSET;
    elbowPivot = shoulderPitchPivot + pitchedX(shoulderPitch) * BOOM1_LENGTH;
    wristPitchPivot = elbowPivot + pitchedX(upperArmPitch) * BOOM2_LENGTH;
    wristYawAxis = pitchedY(wristPitch);
    wristYawPivot = wristPitchPivot - wristYawAxis * YAW2_HEIGHT;
    // WY turns the wrist's X about its Y, toward the pitch axis.
    dir = pitchedX(wristPitch) * wristYaw.cos + pitchAxis * wristYaw.sin;
    tip = wristYawPivot + dir * YAW2_TO_ROLL2;
  }

  // X and Y turned about pitchAxis by a pitch angle.
  VECTOR3 pitchedX(const arm::SinCos& pitch) const { return x1 * pitch.cos - yawAxis * pitch.sin; }
  VECTOR3 pitchedY(const arm::SinCos& pitch) const { return x1 * pitch.sin + yawAxis * pitch.cos; }

  VECTOR3 x1, pitchAxis, yawAxis;
  VECTOR3 shoulderYawPivot, shoulderPitchPivot, elbowPivot, wristPitchPivot, wristYawPivot;
  VECTOR3 wristYawAxis;  // also the up vector at WR = 0
  VECTOR3 dir, tip;
};

}  // namespace

void forwardKinematics(const JointAngles& q, VECTOR3& pos, VECTOR3& dir, VECTOR3& up) {
  arm::closedFormPose<StationChain>(q, WR, pos, dir, up);
}

arm::ChainAxes jacobianAxes(const JointAngles& q) { return arm::closedFormAxes<StationChain>(q); }

arm::IkStep<JointAngles> solveIkStep(const JointAngles& current, const arm::EePose& currentPose,
                                     const arm::EePose& target) {
  return arm::solveIkStep<StationArmChain>(current, currentPose, target);
}

}  // namespace tavrik
