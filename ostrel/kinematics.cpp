#include "kinematics.h"

#include "chain_math.h"
#include "frame_math.h"
#include "geometry.h"

namespace ostrel {
namespace {

// The chain in closed form, evaluated with one sine-cosine pair per joint.
// After SY the arm's frame is (x1, pitchAxis, z), right-handed, with z the
// fixed shoulder axis. The pitch joints turn X and Z within the (x1, z)
// plane, so the direction of a link follows from the sum of the pitch angles
// before it, and each link adds a multiple of one of these vectors to the tip
// position. The shoulder-yaw axis passes through the origin.
struct ModuleChain {
  explicit ModuleChain(const JointAngles& q) {
    const arm::SinCos yaw = arm::sinCosDegrees(q[SY]);
    const arm::SinCos shoulderPitch = arm::sinCosDegrees(q[SP]);
    const arm::SinCos upperArmPitch = arm::sumOf(shoulderPitch, arm::sinCosDegrees(q[EP]));
    const arm::SinCos wristPitch = arm::sinCosDegrees(q[SP] + q[EP] + q[WP]);  // summed in degrees
    const arm::SinCos wristYaw = arm::sinCosDegrees(q[WY]);

    x1 = {{yaw.cos, yaw.sin, 0}};
    pitchAxis = {{-yaw.sin, yaw.cos, 0}};

    shoulderPitchPivot = pitchAxis * SHOULDER_OFFSET;
    elbowPivot = shoulderPitchPivot + pitchedX(shoulderPitch) * UPPER_BOOM;
    wristPitchPivot = elbowPivot + pitchedX(upperArmPitch) * LOWER_BOOM;
    const VECTOR3 wristX = pitchedX(wristPitch);
    wristYawAxis = pitchedZ(wristPitch);
    wristYawPivot = wristPitchPivot + wristX * WRIST_SPACING;
    // WY turns the wrist's X about its Z, toward the pitch axis.
    dir = wristX * wristYaw.cos + pitchAxis * wristYaw.sin;
    tip = wristYawPivot + wristYawAxis * WRIST_DROP + dir * WRIST_REACH;
  }

  // X and Z turned about pitchAxis by a pitch angle.
  VECTOR3 pitchedX(const arm::SinCos& pitch) const { return x1 * pitch.cos - _V(0, 0, pitch.sin); }
  VECTOR3 pitchedZ(const arm::SinCos& pitch) const { return x1 * pitch.sin + _V(0, 0, pitch.cos); }

  // The shoulder yaw turns about the fixed shoulder axis through the origin.
  static constexpr VECTOR3 yawAxis{{0, 0, 1}};
  static constexpr VECTOR3 shoulderYawPivot{{0, 0, 0}};
  VECTOR3 x1, pitchAxis;
  VECTOR3 shoulderPitchPivot, elbowPivot, wristPitchPivot, wristYawPivot;
  VECTOR3 wristYawAxis;  // also the up vector at WR = 0
  VECTOR3 dir, tip;
};

}  // namespace

void forwardKinematics(const JointAngles& q, VECTOR3& pos, VECTOR3& dir, VECTOR3& up) {
  arm::closedFormPose<ModuleChain>(q, WR, pos, dir, up);
}

arm::ChainAxes jacobianAxes(const JointAngles& q) { return arm::closedFormAxes<ModuleChain>(q); }

arm::IkStep<JointAngles> solveIkStep(const JointAngles& current, const arm::EePose& currentPose,
                                     const arm::EePose& target) {
  return arm::solveIkStep<ModuleArmChain>(current, currentPose, target);
}

}  // namespace ostrel
