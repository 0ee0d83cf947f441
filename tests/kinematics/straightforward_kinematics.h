// The kinematics evaluated literally, step by step: the reference for the
// optimised product code (tests) and its baseline (benchmarks). Test code only.
//
// Templated on the scalar: with double it is the literal evaluation as
// written; with long double it is the same evaluation with 11 more bits, a
// reference whose own rounding stays far below the 1e-12 the product code
// must keep to. The literal double evaluation takes its Jacobian from
// differences of 17 m vectors, so its own solved angles carry a few 1e-12 deg
// of rounding. Both solve with the solver's own rank threshold: at an exact
// singularity the rank is otherwise decided by that rounding.
#pragma once

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "frame_math.h"
#include "ik_least_squares.h"
#include "ik_step.h"
#include "ostrel/geometry.h"
#include "tavrik/geometry.h"
#include "OrbiterAPI.h"

template <class Real>
struct Vec {
  Real x, y, z;
};
template <class Real>
Vec<Real> operator+(const Vec<Real>& a, const Vec<Real>& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
template <class Real>
Vec<Real> operator-(const Vec<Real>& a, const Vec<Real>& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
template <class Real>
Vec<Real> operator*(const Vec<Real>& a, Real f) { return {a.x * f, a.y * f, a.z * f}; }
template <class Real>
Vec<Real> operator/(const Vec<Real>& a, Real f) { return {a.x / f, a.y / f, a.z / f}; }
template <class Real>
Real dot(const Vec<Real>& a, const Vec<Real>& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
template <class Real>
Vec<Real> cross(const Vec<Real>& a, const Vec<Real>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
template <class Real>
Real norm(const Vec<Real>& a) { return std::sqrt(dot(a, a)); }
template <class Real>
Vec<Real> rotate(const Vec<Real>& k, Real degrees, const Vec<Real>& v) {
  const Real c = std::cos(degrees * Real(RAD));
  const Real s = std::sin(degrees * Real(RAD));
  return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}
template <class Real>
Vec<Real> widen(const VECTOR3& v) { return {v.x, v.y, v.z}; }
template <class Real>
VECTOR3 narrow(const Vec<Real>& v) { return {double(v.x), double(v.y), double(v.z)}; }

template <class Real>
struct Pose {
  Vec<Real> pos, dir, up;
};

// Angles in degrees, indexed by joint code.
template <class Real>
Pose<Real> straightforwardStationPose(const std::array<Real, 7>& q) {
  using namespace tavrik;
  Vec<Real> x{1, 0, 0};
  Vec<Real> y{0, -std::sin(q[0] * Real(RAD)), std::cos(q[0] * Real(RAD))};
  Vec<Real> p = Vec<Real>{ROLL1_TO_YAW1, 0, 0} + y * Real(YAW1_HEIGHT);
  x = rotate(y, q[1], x);
  const Vec<Real> z = cross(y, x);
  p = p - z * Real(SIDE_OFFSET);
  x = rotate(z, q[2], x);
  p = p + x * Real(BOOM1_LENGTH);
  x = rotate(z, q[3], x);
  p = p + x * Real(BOOM2_LENGTH);
  x = rotate(z, q[4], x);
  y = rotate(z, q[2] + q[3] + q[4], y);
  p = p - y * Real(YAW2_HEIGHT);
  x = rotate(y, q[5], x);
  p = p + x * Real(YAW2_TO_ROLL2);
  y = rotate(x, q[6], y);
  return {p, x, y};
}

template <class Real>
Pose<Real> straightforwardModulePose(const std::array<Real, 6>& q) {
  using namespace ostrel;
  Vec<Real> x{1, 0, 0};
  Vec<Real> z{0, 0, 1};
  Vec<Real> p{0, 0, 0};
  x = rotate(z, q[0], x);
  const Vec<Real> a = cross(z, x);
  p = p + a * Real(SHOULDER_OFFSET);
  x = rotate(a, q[1], x);
  p = p + x * Real(UPPER_BOOM);
  x = rotate(a, q[2], x);
  p = p + x * Real(LOWER_BOOM);
  x = rotate(a, q[3], x);
  z = rotate(a, q[1] + q[2] + q[3], z);
  p = p + x * Real(WRIST_SPACING);
  x = rotate(z, q[4], x);
  p = p + z * Real(WRIST_DROP);
  p = p + x * Real(WRIST_REACH);
  z = rotate(x, q[5], z);
  return {p, x, z};
}

// A chain as the literal solver needs it: its forward kinematics and the
// first of the five differenced joints; the roll joint is the last one.
template <class Real, std::size_t N>
struct StraightforwardChain {
  Pose<Real> (*pose)(const std::array<Real, N>&);
  int firstColumnJoint;
};

// Ten chain evaluations, as written out for the solver.
template <class Real, std::size_t N>
Eigen::Matrix<Real, 6, 5> straightforwardJacobian(const StraightforwardChain<Real, N>& chain,
                                                  const std::array<Real, N>& q) {
  Eigen::Matrix<Real, 6, 5> jacobian;
  std::array<Real, N> w = q;
  for (int column = 0; column < 5; ++column) {
    const int joint = chain.firstColumnJoint + column;
    w[joint] = q[joint] - Real(0.5);
    const Pose<Real> minus = chain.pose(w);
    w[joint] = q[joint] + Real(0.5);
    const Pose<Real> plus = chain.pose(w);
    w[joint] = q[joint];
    const Vec<Real> dPos = plus.pos - minus.pos;
    const Vec<Real> dDir = plus.dir - minus.dir;
    jacobian.col(column) << dPos.x, dPos.y, dPos.z, dDir.x, dDir.y, dDir.z;
  }
  return jacobian;
}

template <class Real, std::size_t N>
struct StraightforwardStep {
  bool solved;
  std::array<Real, N> angles;
  Pose<Real> pose;
};

template <class Real, std::size_t N>
StraightforwardStep<Real, N> straightforwardIkStep(const StraightforwardChain<Real, N>& chain,
                                                   const std::array<Real, N>& q, const arm::EePose& current,
                                                   const arm::EePose& target) {
  const Eigen::Matrix<Real, 6, 5> jacobian = straightforwardJacobian(chain, q);
  const Vec<Real> dPos = widen<Real>(target.pos) - widen<Real>(current.pos);
  const Vec<Real> dDir = widen<Real>(target.dir) - widen<Real>(current.dir);
  Eigen::Matrix<Real, 6, 1> e;
  e << dPos.x, dPos.y, dPos.z, dDir.x, dDir.y, dDir.z;
  const Eigen::Matrix<Real, 5, 1> dq = arm::solveIkLeastSquares(jacobian, e);
  StraightforwardStep<Real, N> step{};
  step.angles = q;
  for (int column = 0; column < 5; ++column) step.angles[chain.firstColumnJoint + column] += dq[column];
  const int roll = N - 1;
  step.angles[roll] = 0;
  const Pose<Real> check = chain.pose(step.angles);
  if (norm(check.pos - widen<Real>(target.pos)) > Real(0.01)) return step;
  const Real cosine = std::clamp(dot(widen<Real>(target.dir), check.dir), Real(-1), Real(1));
  if (std::acos(cosine) * Real(DEG) > Real(0.1)) return step;
  const Vec<Real> targetUp = widen<Real>(target.up);
  Real r = std::acos(std::clamp(dot(check.up / norm(check.up), targetUp / norm(targetUp)), Real(-1), Real(1)));
  if (dot(check.dir, cross(check.up, targetUp)) < 0) r = -r;
  r *= Real(DEG);
  const Real c = q[roll];
  while (c - 180 > r) r += 360;
  while (r > c + 180) r -= 360;
  step.angles[roll] = r;
  step.solved = true;
  step.pose = chain.pose(step.angles);
  return step;
}

// Joint angles spread over +-limit degrees, from the caller's seeded generator.
template <std::size_t N>
std::array<double, N> randomAngles(std::mt19937& random, double limit) {
  std::uniform_real_distribution<double> angle(-limit, limit);
  std::array<double, N> q;
  for (double& a : q) a = angle(random);
  return q;
}

template <class Real, std::size_t N>
std::array<Real, N> widenAngles(const std::array<double, N>& q) {
  std::array<Real, N> wide;
  for (std::size_t joint = 0; joint < N; ++joint) wide[joint] = q[joint];
  return wide;
}
