#include "ik_step.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame_math.h"
#include "ik_least_squares.h"

namespace arm {

namespace {

// Tolerances of the check run: metres and degrees, both inclusive.
constexpr double MAX_POSITION_ERROR = 0.01;
constexpr double MAX_DIRECTION_ERROR = 0.1;

// A dot product of the pointing directions at least this large is within
// MAX_DIRECTION_ERROR with room to spare (it is the cosine of 0.099 deg), so a
// passing step, the common case, needs no arc cosine.
const double CLEARLY_WITHIN_DIRECTION_DOT = std::cos(0.099 * RAD);

// Beyond this distance from the reference the wrap jumps instead of looping
// (degrees): a reference read from a scenario can be arbitrarily far away.
constexpr double MAX_LOOPED_DISTANCE = 360.0 * 1024;

// (R(+0.5 deg) - R(-0.5 deg)) v = 2 sin(0.5 deg) k x v for a turn about k.
const double HALF_DEGREE_CHORD = 2 * std::sin(0.5 * RAD);

// Radians between two unit vectors; the clamp keeps a dot product rounded
// beyond +-1 out of acos's NaN range.
double angleBetweenUnits(const VECTOR3& a, const VECTOR3& b) {
  return std::acos(std::clamp(dotp(a, b), -1.0, 1.0));
}

}  // namespace

IkJacobian differenceJacobian(const ChainAxes& chain) {
  IkJacobian jacobian;
  for (int column = 0; column < IK_COLUMNS; ++column) {
    const JointAxis& axis = chain.joints[column];
    jacobian[column].pos = crossp(axis.direction, chain.pos - axis.point) * HALF_DEGREE_CHORD;
    jacobian[column].dir = crossp(axis.direction, chain.dir) * HALF_DEGREE_CHORD;
  }
  return jacobian;
}

std::array<double, IK_COLUMNS> leastSquaresIncrement(const IkJacobian& jacobian, const VECTOR3& posError,
                                                     const VECTOR3& dirError) {
  Eigen::Matrix<double, 6, IK_COLUMNS> matrix;
  for (int column = 0; column < IK_COLUMNS; ++column) {
    const JacobianColumn& c = jacobian[column];
    matrix.col(column) << c.pos.x, c.pos.y, c.pos.z, c.dir.x, c.dir.y, c.dir.z;
  }
  Eigen::Matrix<double, 6, 1> error;
  error << posError.x, posError.y, posError.z, dirError.x, dirError.y, dirError.z;
  const Eigen::Matrix<double, IK_COLUMNS, 1> increment = solveIkLeastSquares(matrix, error);
  std::array<double, IK_COLUMNS> dq;
  for (int column = 0; column < IK_COLUMNS; ++column) dq[column] = increment[column];
  return dq;
}

IkCheck checkReach(const EePose& solved, const EePose& target) {
  // Written as "not within" so that a NaN from a non-finite input fails.
  const double positionError = dist(solved.pos, target.pos);
  if (!(positionError <= MAX_POSITION_ERROR)) return {IkOutcome::PositionError, positionError};
  if (dotp(target.dir, solved.dir) >= CLEARLY_WITHIN_DIRECTION_DOT) return {IkOutcome::Solved, 0};
  const double directionError = angleBetweenUnits(target.dir, solved.dir) * DEG;
  if (!(directionError <= MAX_DIRECTION_ERROR)) return {IkOutcome::DirectionError, directionError};
  return {IkOutcome::Solved, 0};
}

double wrapNear(double angle, double reference) {
  if (!std::isfinite(reference)) return angle;
  if (std::fabs(angle - reference) > MAX_LOOPED_DISTANCE) {
    // IEEE remainder is exact and lies within [-180, 180].
    return reference + std::remainder(angle - reference, 360.0);
  }
  while (reference - 180 > angle) angle += 360;
  while (angle > reference + 180) angle -= 360;
  return angle;
}

IkCheck turnRoll(EePose& pose, const VECTOR3& targetUp, double currentRoll, double& roll) {
  const VECTOR3 upAtZero = pose.up;
  double angle = angleBetweenUnits(upAtZero / length(upAtZero), targetUp / length(targetUp));
  if (dotp(pose.dir, crossp(upAtZero, targetUp)) < 0) angle = -angle;
  if (!std::isfinite(angle)) return {IkOutcome::UpUndefined, 0};
  roll = wrapNear(angle * DEG, currentRoll);
  pose.up = rotateAboutAxis(pose.dir, roll * RAD, upAtZero);
  return {IkOutcome::Solved, 0};
}

bool formatIkError(const IkCheck& check, char* buffer, std::size_t size) {
  switch (check.outcome) {
    case IkOutcome::PositionError:
      std::snprintf(buffer, size, "IK error - pos error %f", check.error);
      return true;
    case IkOutcome::DirectionError:
      std::snprintf(buffer, size, "IK error - dir error %f deg", check.error);
      return true;
    case IkOutcome::UpUndefined:
      std::snprintf(buffer, size, "IK error - up vector undefined");
      return true;
    case IkOutcome::Solved:
      break;
  }
  return false;
}

}  // namespace arm
