// The least-squares solve of the inverse-kinematics step, for any scalar: the
// solver runs it in double, the literal reference of the tests in double and
// long double, so that both decide the Jacobian's rank alike.
//
// The Jacobian loses a rank exactly where the three pitch axes lie in one
// plane (the elbow straight or folded back) or a pitch turn cannot change
// the pointing direction (the wrist yawed by 90 deg). There the last pivot of
// the decomposition is rounding alone: up to 5e-16 of the first with the
// Jacobian from one chain evaluation, 4e-14 with ten evaluations in double,
// 1e-16 in long double. The decomposition's own cut-off (about 1e-16 of the
// largest column in double) falls inside that noise, so the rank would depend
// on the last bits of the angles and of the method. A pivot at most
// IK_RANK_THRESHOLD of the first counts as zero instead; 1e-9 deg from a
// singularity the last pivot is already up to 5e-12 of the first, and any
// step it would take is many turns long.
#pragma once

#include <Eigen/Dense>

// A pivot of the Jacobian's QR decomposition at most this fraction of the
// largest counts as zero.
constexpr double IK_RANK_THRESHOLD = 1e-11;

namespace arm {

// The increment solving jacobian * increment = error in the least-squares
// sense by column-pivoting Householder QR: the basic solution of the pivots
// above IK_RANK_THRESHOLD, the components of the dropped pivots zero. The
// threshold needs the rank-truncated solve written out: Eigen's own solve()
// ignores it.
template <class Real, int columns>
Eigen::Matrix<Real, columns, 1> solveIkLeastSquares(const Eigen::Matrix<Real, 6, columns>& jacobian,
                                                    const Eigen::Matrix<Real, 6, 1>& error) {
  Eigen::ColPivHouseholderQR<Eigen::Matrix<Real, 6, columns>> qr(jacobian);
  qr.setThreshold(Real(IK_RANK_THRESHOLD));
  const Eigen::Index rank = qr.rank();
  Eigen::Matrix<Real, 6, 1> rotated = error;
  rotated.applyOnTheLeft(qr.householderQ().setLength(rank).adjoint());
  qr.matrixQR().topLeftCorner(rank, rank).template triangularView<Eigen::Upper>().solveInPlace(rotated.head(rank));
  Eigen::Matrix<Real, columns, 1> increment = Eigen::Matrix<Real, columns, 1>::Zero();
  for (Eigen::Index pivot = 0; pivot < rank; ++pivot) increment[qr.colsPermutation().indices()[pivot]] = rotated[pivot];
  return increment;
}

}  // namespace arm
