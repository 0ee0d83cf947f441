// One linearised inverse-kinematics step, shared by both arms.
//
// From the current joint angles the step builds a 6 x 5 Jacobian by central
// differences over +-0.5 deg of five joints, solves it in the least-squares
// sense for the increment that reaches the commanded tip position and pointing
// direction, checks the result by forward kinematics and sets the roll joint
// in closed form from the commanded up vector. There is no iteration: the
// caller commands small increments. Everything is in the shoulder frame;
// angles in degrees, lengths in metres.
//
// The step is pure: it reports what it found, and the vessel applies the
// angles, copies the pose or shows the message.
#pragma once

#include <array>
#include <cstddef>

#include "OrbiterAPI.h"

namespace arm {

// The joints the Jacobian differences: the step moves these and the roll.
constexpr int IK_COLUMNS = 5;

struct EePose {
  VECTOR3 pos;  // tip point, metres
  VECTOR3 dir;  // unit pointing direction, the EE frame's x axis
  VECTOR3 up;   // the EE frame's z axis
};

// A joint's axis of rotation in the current pose: unit direction and a point
// on the axis.
struct JointAxis {
  VECTOR3 direction;
  VECTOR3 point;
};

// The chain at the current angles, as the Jacobian needs it: tip point,
// pointing direction and the axes of the differenced joints in column order.
struct ChainAxes {
  VECTOR3 pos;
  VECTOR3 dir;
  std::array<JointAxis, IK_COLUMNS> joints;
};

// Change of tip position (metres) and of pointing direction over one degree
// of one joint, centred on its current angle; not divided by anything.
struct JacobianColumn {
  VECTOR3 pos;
  VECTOR3 dir;
};
using IkJacobian = std::array<JacobianColumn, IK_COLUMNS>;

// The central differences of the chain. Since everything beyond a joint
// turns rigidly about that joint's axis k through point o, the difference of
// the +0.5 deg and -0.5 deg evaluations of a vector v is exactly
// 2 sin(0.5 deg) k x v (with v = tip - o for the position), so one
// evaluation of the chain gives all ten differences.
IkJacobian differenceJacobian(const ChainAxes& chain);

// The increment dq (degrees, column order) solving J dq = (posError,
// dirError) in the least-squares sense by column-pivoting Householder QR;
// a pivot at most 1e-11 of the first counts as zero (ik_least_squares.h).
// Components of dropped pivots are zero: a rank-deficient J is not an error.
std::array<double, IK_COLUMNS> leastSquaresIncrement(const IkJacobian& jacobian, const VECTOR3& posError,
                                                     const VECTOR3& dirError);

enum class IkOutcome { Solved, PositionError, DirectionError, UpUndefined };

struct IkCheck {
  IkOutcome outcome;
  double error;  // positionError: metres; directionError: degrees; else 0
};

// Accepts a solved pose within 0.01 m and 0.1 deg of the target, limits
// included. A non-finite error is a failure.
IkCheck checkReach(const EePose& solved, const EePose& target);

// `angle` moved by whole turns into [reference - 180, reference + 180],
// coming from below or above as a pair of add-360 / subtract-360 loops would.
// A reference that is not finite leaves the angle as it is.
double wrapNear(double angle, double reference);

// Sets the roll: the angle (degrees, kept within 180 of currentRoll) that
// turns pose.up, the up vector at roll 0, about pose.dir onto targetUp, and
// the pose's up vector at that angle. A target up vector without a direction
// (zero or not finite) fails with upUndefined and leaves both unchanged.
IkCheck turnRoll(EePose& pose, const VECTOR3& targetUp, double currentRoll, double& roll);

// The operator's status-line text for a failed step, written with snprintf
// into buffer (at most size - 1 characters). Returns false, writing nothing,
// for a solved step.
bool formatIkError(const IkCheck& check, char* buffer, std::size_t size);

template <class Angles>
struct IkStep {
  IkCheck check;
  // Solved: the new set, roll wrapped, and its forward kinematics. Failed:
  // the rejected set with the roll at 0, and its pose.
  Angles angles;
  EePose pose;
  bool solved() const { return check.outcome == IkOutcome::Solved; }
};

// A Chain as the step below and the arm vessels take it: the arm's
// joint-angle set, its first differenced joint and its roll joint, its
// forward kinematics and Jacobian axes, and `solve`, the arm's step compiled
// with its kinematics.
template <class JointAngles, int firstColumn, int roll, auto forward, auto axes, auto solve>
struct ArmChain {
  using Angles = JointAngles;
  static constexpr int firstColumnJoint = firstColumn;
  static constexpr int rollJoint = roll;
  static constexpr auto forwardKinematics = forward;
  static constexpr auto jacobianAxes = axes;
  static constexpr auto solveIkStep = solve;
};

// One step of the arm described by Chain:
//   using Angles;                      joint-angle set
//   static constexpr int firstColumnJoint;  first of the IK_COLUMNS
//                                      consecutive differenced joints
//   static constexpr int rollJoint;    the joint right after them and the last
//                                      one: it turns up about dir only
//   forwardKinematics(q, pos, dir, up), jacobianAxes(q) -> ChainAxes
// `current` holds the joint angles; currentPose their forward kinematics, as
// the vessel keeps it (its up vector is not used).
template <class Chain>
IkStep<typename Chain::Angles> solveIkStep(const typename Chain::Angles& current, const EePose& currentPose,
                                           const EePose& target) {
  static_assert(Chain::rollJoint == Chain::firstColumnJoint + IK_COLUMNS, "the roll joint follows the columns");
  static_assert(Chain::rollJoint == Chain::Angles::count - 1, "the roll joint is the last joint");
  const std::array<double, IK_COLUMNS> dq =
      leastSquaresIncrement(differenceJacobian(Chain::jacobianAxes(current)), target.pos - currentPose.pos,
                            target.dir - currentPose.dir);
  IkStep<typename Chain::Angles> step{};
  step.angles = current;
  for (int column = 0; column < IK_COLUMNS; ++column) step.angles[Chain::firstColumnJoint + column] += dq[column];
  step.angles[Chain::rollJoint] = 0;
  Chain::forwardKinematics(step.angles, step.pose.pos, step.pose.dir, step.pose.up);
  step.check = checkReach(step.pose, target);
  if (step.solved()) {
    step.check = turnRoll(step.pose, target.up, current[Chain::rollJoint], step.angles[Chain::rollJoint]);
  }
  return step;
}

}  // namespace arm
