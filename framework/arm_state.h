// The parts of an arm's state that are neither the stored targets
// (arm_sets.h), the joint sequence (joint_sequence.h), the control dialog
// (control_dialog_procedure.h) nor the input thrusters (input_thrusters.h).
// Each part names who writes it and when; the host calls every writer on
// its one thread, the dialog's between frames.
//
// Units: lengths in metres, angles in degrees. Frames as in frame_math.h.
#pragma once

#include <array>
#include <cstdint>

#include "OrbiterAPI.h"
#include "reference_frame.h"

namespace arm {

// The joints, the end-effector pose they give and the readouts of both.
// setJoint writes the angles and sets poseDirty and cameraDirty; the joint
// drives and a scenario's angles set jointsMoved. The post-step runs forward
// kinematics while jointsMoved, then, while poseDirty, the arm refreshes
// the readouts, the placement and grappleInRange and clears it; placing the
// camera clears cameraDirty. A solved IK step writes the pose at once.
template <class Angles>
struct ArmPose {
  VECTOR3 eePos{{15.9, 0.7, 0.59}};  // the operating LEE's tip, shoulder frame (the arm's kinematics.h)
  VECTOR3 eeDir{{1, 0, 0}};
  VECTOR3 eeUp{{0, 1, 0}};
  VECTOR3 eePosDisplay{{0, 0, 0}};  // inches, in the reference frame
  VECTOR3 eeAttDisplay{{0, 0, 0}};  // pitch, yaw, roll
  Angles jointAngle;
  bool poseDirty = false;       // joints changed since the readouts were refreshed
  bool jointsMoved = true;      // joints changed since forward kinematics last ran
  bool cameraDirty = false;     // the camera must be placed again
  bool grappleInRange = false;  // the operating LEE finds a target in reach
};

// The motion keys held: written by the key handler on press and release,
// read by every pre-step.
template <int Joints>
struct KeyCommands {
  std::array<std::int16_t, Joints> jointKeyCmd{};  // -1, 0, +1 per joint
  VECTOR3 keyTrans{{0, 0, 0}};                     // cursor-key translation command
};

// The operator's settings: written by the keys and the dialog's buttons,
// read every frame and saved by none.
struct OperatorSettings {
  std::uint16_t armSpeed = 1;      // 1, 2, 5 or 10
  int refFrame = EE_FRAME;         // EE_FRAME or SHOULDER_FRAME
  bool showGrapplePoints = false;  // also the host's grapple-point display
};

// The arm mesh: loaded as the vessel is made; the base placement shifts it.
struct ArmMesh {
  MESHHANDLE armMesh = nullptr;
  UINT armMeshIndex = 0;
  VECTOR3 meshShift{{0, 0, 0}};  // total shift applied to the meshes
};

}  // namespace arm
