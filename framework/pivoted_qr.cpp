#include "pivoted_qr.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace arm {

namespace {

constexpr int ROWS = PivotedQr::ROWS;

// Sum of squares of rows `from`.. of a column.
template <int from>
double squaredNormFrom(const PivotedQr::Column& column) {
  double sum = 0;
  for (int row = from; row < ROWS; ++row) sum += column[row] * column[row];
  return sum;
}

// Calls step(std::integral_constant<int, k>()) for k = 0 .. IK_COLUMNS - 1
// in order.
template <class Step, int... k>
void forEachColumn(Step&& step, std::integer_sequence<int, k...>) {
  (step(std::integral_constant<int, k>()), ...);
}

template <class Step>
void forEachColumn(Step&& step) {
  forEachColumn(step, std::make_integer_sequence<int, IK_COLUMNS>());
}

}  // namespace

void PivotedQr::decompose() {
  for (int column = 0; column < IK_COLUMNS; ++column) {
    order_[column] = column;
    updatedNorms_[column] = directNorms_[column] = std::sqrt(squaredNormFrom<0>(columns[column]));
  }
  double largestNorm = updatedNorms_[0];
  for (double norm : updatedNorms_)
    if (norm > largestNorm) largestNorm = norm;
  // Below this a column counts as zero, as Eigen decides before its own
  // threshold applies.
  const double scaled = largestNorm * std::numeric_limits<double>::epsilon();
  const double zeroColumnSquared = scaled * scaled / ROWS;
  forEachColumn([&](auto k) { eliminate<k>(zeroColumnSquared); });
}

// Brings the largest remaining column to position k and reflects it onto
// the diagonal, and the columns after it alike.
template <int k>
void PivotedQr::eliminate(double zeroColumnSquared) {
  int biggest = k;
  for (int column = k + 1; column < IK_COLUMNS; ++column)
    if (updatedNorms_[column] > updatedNorms_[biggest]) biggest = column;
  const double biggestSquared = updatedNorms_[biggest] * updatedNorms_[biggest];
  if (nonzeroPivots_ == IK_COLUMNS && biggestSquared < zeroColumnSquared * (ROWS - k)) nonzeroPivots_ = k;
  if (biggest != k) {
    std::swap(columns[k], columns[biggest]);
    std::swap(updatedNorms_[k], updatedNorms_[biggest]);
    std::swap(directNorms_[k], directNorms_[biggest]);
    std::swap(order_[k], order_[biggest]);
  }

  // The reflection that zeroes column k below the diagonal.
  Column& c = columns[k];
  const double tailSquared = squaredNormFrom<k + 1>(c);
  const double c0 = c[k];
  double beta;
  if (tailSquared <= std::numeric_limits<double>::min()) {
    tau_[k] = 0;
    beta = c0;
    for (int row = k + 1; row < ROWS; ++row) c[row] = 0;
  } else {
    beta = std::sqrt(c0 * c0 + tailSquared);
    if (c0 >= 0) beta = -beta;
    for (int row = k + 1; row < ROWS; ++row) c[row] /= c0 - beta;
    tau_[k] = (beta - c0) / beta;
  }
  c[k] = beta;
  if (std::fabs(beta) > maxPivot_) maxPivot_ = std::fabs(beta);
  for (int column = k + 1; column < IK_COLUMNS; ++column) reflect<k>(columns[column]);
  downdateNorms<k>();
}

template <int k>
void PivotedQr::reflect(Column& v) const {
  const double tau = tau_[k];
  if (tau == 0) return;
  const Column& essential = columns[k];
  double projection = 0;
  for (int row = k + 1; row < ROWS; ++row) projection += essential[row] * v[row];
  projection += v[k];
  v[k] -= tau * projection;
  for (int row = k + 1; row < ROWS; ++row) v[row] -= tau * essential[row] * projection;
}

// The norms of the remaining columns below row k, updated from row k's
// share, and computed anew where the update has lost too many digits.
template <int k>
void PivotedQr::downdateNorms() {
  const double downdateLimit = std::sqrt(std::numeric_limits<double>::epsilon());
  for (int column = k + 1; column < IK_COLUMNS; ++column) {
    double& updated = updatedNorms_[column];
    if (updated == 0) continue;
    double share = std::fabs(columns[column][k]) / updated;
    share = (1 + share) * (1 - share);
    if (share < 0) share = 0;
    const double drift = updated / directNorms_[column];
    if (share * (drift * drift) <= downdateLimit) {
      directNorms_[column] = std::sqrt(squaredNormFrom<k + 1>(columns[column]));
      updated = directNorms_[column];
    } else {
      updated *= std::sqrt(share);
    }
  }
}

int PivotedQr::rank() const {
  const double threshold = std::fabs(maxPivot_) * IK_RANK_THRESHOLD;
  int rank = 0;
  for (int pivot = 0; pivot < nonzeroPivots_; ++pivot) rank += std::fabs(columns[pivot][pivot]) > threshold;
  return rank;
}

std::array<double, IK_COLUMNS> PivotedQr::solve(Column rhs) const {
  const int r = rank();
  forEachColumn([&](auto k) {
    if (k < r) reflect<k>(rhs);
  });
  // Back substitution column by column from the last, as Eigen's triangular
  // solve runs.
  forEachColumn([&](auto k) {
    constexpr int i = IK_COLUMNS - 1 - k;
    if (i >= r || rhs[i] == 0) return;
    rhs[i] /= columns[i][i];
    for (int row = 0; row < i; ++row) rhs[row] -= rhs[i] * columns[i][row];
  });
  std::array<double, IK_COLUMNS> increment{};
  for (int pivot = 0; pivot < r; ++pivot) increment[order_[pivot]] = rhs[pivot];
  return increment;
}

}  // namespace arm
