// The least-squares solve of the inverse-kinematics step in double, written
// out for the 6 x IK_COLUMNS Jacobian: column-pivoting Householder QR by the
// steps of Eigen's ColPivHouseholderQR (ik_least_squares.h, which the tests
// keep as the reference), so that it takes the same pivots and the same rank
// decisions, without Eigen's dynamic-size blocks. The steps take their row and
// column as template arguments, so that every loop has fixed bounds and
// unrolls.
#pragma once

#include <array>

#include "ik_step.h"

namespace arm {

class PivotedQr {
 public:
  static constexpr int ROWS = 6;
  using Column = std::array<double, ROWS>;

  // The Jacobian's columns; decompose() turns them into R on and above the
  // diagonal and the Householder vectors' essential parts below it.
  std::array<Column, IK_COLUMNS> columns;

  void decompose();
  // The basic solution over the pivots above IK_RANK_THRESHOLD of the
  // largest, the components of the others zero.
  std::array<double, IK_COLUMNS> solve(Column rhs) const;
  int rank() const;

 private:
  template <int k>
  void eliminate(double zeroColumnSquared);
  // Reflects rows k.. of `v` by the Householder vector of column k.
  template <int k>
  void reflect(Column& v) const;
  template <int k>
  void downdateNorms();

  std::array<double, IK_COLUMNS> tau_{};
  std::array<int, IK_COLUMNS> order_{};  // original column at each position
  std::array<double, IK_COLUMNS> updatedNorms_{}, directNorms_{};
  double maxPivot_ = 0;
  int nonzeroPivots_ = IK_COLUMNS;
};

}  // namespace arm
