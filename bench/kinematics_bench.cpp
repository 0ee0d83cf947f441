// Speed of the arms' kinematics, against the literal step-by-step evaluation
// and against Orocos KDL's generic solvers on the same seven-joint chain.
//
//   arm_bench [--benchmark_filter=REGEX]
//
// Prints the median over repetitions, then the ratio of KDL's velocity-IK
// step to ours.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolvervel_pinv.hpp>
#include <kdl/chainjnttojacsolver.hpp>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kinematics/straightforward_kinematics.h"
#include "ostrel/kinematics.h"
#include "tavrik/geometry.h"
#include "tavrik/kinematics.h"

namespace {

using StationAngles = std::array<double, 7>;
using ModuleAngles = std::array<double, 6>;

// Degrees: kdlAngles multiplies by RAD before KDL sees them. The station benchmarks, KDL's
// included, all start from this one pose, so their times are for the same configuration.
const StationAngles STATION_POSE{10, 20, 30, -40, 50, 60, 70};
// Also degrees; the first six values equal the station arm's.
const ModuleAngles MODULE_POSE{10, 20, 30, -40, 50, 60};

// A step as the operator commands it: 1 cm along each axis and 0.2 deg about
// each, from the given pose.
arm::EePose commandedStep(const arm::EePose& current) {
  // RAD turns 0.2 degrees into about 0.0035 radians for rotateXYZ.
  const VECTOR3 turn = _V(0.2, 0.2, 0.2) * RAD;
  // Both direction vectors get the same turn, so they stay perpendicular; kdlFrame needs that to
  // build a rotation from them.
  return {current.pos + _V(0.01, 0.01, 0.01), arm::rotateXYZ(current.dir, turn), arm::rotateXYZ(current.up, turn)};
}

// Chain must offer an Angles type and a static forwardKinematics that fills position, direction
// and up by reference; both arms' chain types fit.
template <class Chain>
arm::EePose poseOf(const typename Chain::Angles& q) {
  arm::EePose pose;
  Chain::forwardKinematics(q, pose.pos, pose.dir, pose.up);
  return pose;
}

// The station arm as a KDL chain: each segment's joint turns about its own
// frame's axis, then the segment's tip frame carries the link offset.
KDL::Chain stationChain() {
  using namespace tavrik;
  using KDL::Frame;
  using KDL::Joint;
  using KDL::Segment;
  using KDL::Vector;
  KDL::Chain chain;
  // The order of the segments is the order of the joints in the angle array, base first: angle 0
  // turns this segment, angle 6 the last one.
  chain.addSegment(Segment(Joint(Joint::RotX), Frame(Vector(ROLL1_TO_YAW1, 0, YAW1_HEIGHT))));  // SR
  chain.addSegment(Segment(Joint(Joint::RotZ), Frame(Vector(0, -SIDE_OFFSET, 0))));             // SY
  // The next three joints turn about parallel Y axes, so the hand's orientation depends only on
  // the sum of their angles: 30 - 40 + 50 = 40 degrees in STATION_POSE. Their separate values
  // still matter to the position, through the link offsets between them.
  chain.addSegment(Segment(Joint(Joint::RotY), Frame(Vector(BOOM1_LENGTH, 0, 0))));             // SP
  chain.addSegment(Segment(Joint(Joint::RotY), Frame(Vector(BOOM2_LENGTH, 0, 0))));             // EP
  chain.addSegment(Segment(Joint(Joint::RotY), Frame(Vector(0, 0, -YAW2_HEIGHT))));             // WP
  chain.addSegment(Segment(Joint(Joint::RotZ), Frame(Vector(YAW2_TO_ROLL2, 0, 0))));            // WY
  // No tip frame is given, so KDL takes the identity: the last joint turns the end effector
  // without moving its position.
  chain.addSegment(Segment(Joint(Joint::RotX)));                                                // WR
  return chain;
}

// KDL works in radians, the arms' own code in degrees.
KDL::JntArray kdlAngles(const StationAngles& q) {
  KDL::JntArray angles(7);
  for (int joint = 0; joint < 7; ++joint) angles(joint) = q[joint] * RAD;
  return angles;
}

// Direction, side and up become the X, Y and Z columns of the rotation, matching the chain, whose
// booms lie along X.
KDL::Frame kdlFrame(const arm::EePose& pose) {
  // Up cross direction, in this order, makes the frame right-handed: up (0,0,1) and direction
  // (1,0,0) give side (0,1,0), the identity rotation. Swapped, it would be a mirror image and no
  // rotation.
  const VECTOR3 side = crossp(pose.up, pose.dir);
  return KDL::Frame(KDL::Rotation(KDL::Vector(pose.dir.x, pose.dir.y, pose.dir.z),
                                  KDL::Vector(side.x, side.y, side.z), KDL::Vector(pose.up.x, pose.up.y, pose.up.z)),
                    KDL::Vector(pose.pos.x, pose.pos.y, pose.pos.z));
}

// The comparison means nothing unless both compute the same arm.
void requireKdlChainMatches() {
  const KDL::Chain chain = stationChain();  // the solvers keep a reference to it
  KDL::ChainFkSolverPos_recursive fk(chain);
  // The fixed seed gives the same 100 poses on every run, so a mismatch can be reproduced.
  std::mt19937 random(1);
  for (int trial = 0; trial < 100; ++trial) {
    const StationAngles q = randomAngles<7>(random, 270);
    KDL::Frame frame;
    fk.JntToCart(kdlAngles(q), frame);
    const KDL::Frame expected = kdlFrame(poseOf<tavrik::StationArmChain>(tavrik::JointAngles(q)));
    // The tolerance leaves room for rounding only, since the two sides reach the same pose by
    // different sums; a wrong sign or link offset exceeds it.
    if (!KDL::Equal(frame, expected, 1e-12)) {
      std::fprintf(stderr, "the KDL chain does not reproduce the station arm's forward kinematics\n");
      std::exit(1);
    }
  }
}

// The angles are converted once, before the timed loop. DoNotOptimize on each output keeps the
// compiler from dropping a computation whose results nobody reads.
void BM_StationForwardKinematics(benchmark::State& state) {
  const tavrik::JointAngles q(STATION_POSE);
  VECTOR3 pos, dir, up;
  for (auto _ : state) {
    tavrik::forwardKinematics(q, pos, dir, up);
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(dir);
    benchmark::DoNotOptimize(up);
  }
}

// Takes the plain array of degrees at the same pose as BM_StationForwardKinematics, so the two
// times can be set side by side.
void BM_StationForwardKinematicsStepByStep(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(straightforwardStationPose<double>(STATION_POSE));
}

void BM_ModuleForwardKinematics(benchmark::State& state) {
  const ostrel::JointAngles q(MODULE_POSE);
  VECTOR3 pos, dir, up;
  for (auto _ : state) {
    ostrel::forwardKinematics(q, pos, dir, up);
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(dir);
    benchmark::DoNotOptimize(up);
  }
}

// Every iteration solves the same step from the same pose: the result is not fed back, so the arm
// never drifts into a configuration of another cost.
void BM_StationIkStep(benchmark::State& state) {
  const tavrik::JointAngles q(STATION_POSE);
  const arm::EePose current = poseOf<tavrik::StationArmChain>(q);
  const arm::EePose target = commandedStep(current);
  // Checked once outside the timing, because a step that is refused could return early and look
  // fast. After SkipWithError the loop below runs no iterations.
  if (!tavrik::solveIkStep(q, current, target).solved()) state.SkipWithError("the commanded step does not solve");
  for (auto _ : state) benchmark::DoNotOptimize(tavrik::solveIkStep(q, current, target));
}

void BM_StationIkStepStepByStep(benchmark::State& state) {
  const arm::EePose current = poseOf<tavrik::StationArmChain>(tavrik::JointAngles(STATION_POSE));
  const arm::EePose target = commandedStep(current);
  // Built before the loop, so only the solve is timed.
  const StraightforwardChain<double, 7> chain{straightforwardStationPose<double>, tavrik::SY};
  for (auto _ : state) benchmark::DoNotOptimize(straightforwardIkStep(chain, STATION_POSE, current, target));
}

void BM_ModuleIkStep(benchmark::State& state) {
  const ostrel::JointAngles q(MODULE_POSE);
  const arm::EePose current = poseOf<ostrel::ModuleArmChain>(q);
  const arm::EePose target = commandedStep(current);
  // The same guard as for the station arm: only a step that solves is worth timing.
  if (!ostrel::solveIkStep(q, current, target).solved()) state.SkipWithError("the commanded step does not solve");
  for (auto _ : state) benchmark::DoNotOptimize(ostrel::solveIkStep(q, current, target));
}

void BM_KdlForwardKinematics(benchmark::State& state) {
  // Declared before the solver, so that it outlives the solver that refers to it.
  const KDL::Chain chain = stationChain();
  KDL::ChainFkSolverPos_recursive fk(chain);
  const KDL::JntArray q = kdlAngles(STATION_POSE);
  KDL::Frame frame;
  for (auto _ : state) {
    fk.JntToCart(q, frame);
    benchmark::DoNotOptimize(frame);
  }
}

// Times the Jacobian alone, which KDL's velocity solver also computes inside BM_KdlIkStep, to show
// how much of that step it accounts for.
void BM_KdlJacobian(benchmark::State& state) {
  const KDL::Chain chain = stationChain();
  KDL::ChainJntToJacSolver solver(chain);
  const KDL::JntArray q = kdlAngles(STATION_POSE);
  // Seven columns, one for each joint; the solver refuses a Jacobian of another width.
  KDL::Jacobian jacobian(7);
  for (auto _ : state) {
    solver.JntToJac(q, jacobian);
    benchmark::DoNotOptimize(jacobian.data.data());
  }
}

// KDL's counterpart of one step: forward kinematics, a pseudo-inverse
// velocity solve toward the same target, forward kinematics of the result.
void BM_KdlIkStep(benchmark::State& state) {
  const KDL::Chain chain = stationChain();
  KDL::ChainFkSolverPos_recursive fk(chain);
  KDL::ChainIkSolverVel_pinv ik(chain);
  const KDL::JntArray q = kdlAngles(STATION_POSE);
  const KDL::Frame target =
      kdlFrame(commandedStep(poseOf<tavrik::StationArmChain>(tavrik::JointAngles(STATION_POSE))));
  // Sized once here, since KDL expects joint arrays to match the chain's seven joints.
  KDL::JntArray dq(7), solved(7);
  KDL::Frame current, result;
  for (auto _ : state) {
    fk.JntToCart(q, current);
    // KDL::diff assumes a time step of 1 by default, so the velocity solved for is directly the
    // change of the joint angles in radians and can be added to q as it is.
    ik.CartToJnt(q, KDL::diff(current, target), dq);
    KDL::Add(q, dq, solved);
    fk.JntToCart(solved, result);
    benchmark::DoNotOptimize(result);
  }
}

// Remembers each benchmark's median CPU time (ns) while printing as usual.
class MedianRecorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // The function name leaves out suffixes such as the repetition count, so ratio() can look
        // up the plain name. A benchmark registered with several arguments would keep only its
        // last median here.
        medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    // The base class does the printing; without this call the table would not appear.
    ConsoleReporter::ReportRuns(runs);
  }
  // NaN unless both ran.
  double ratio(const std::string& numerator, const std::string& denominator) const {
    const auto n = medians_.find(numerator);
    const auto d = medians_.find(denominator);
    if (n == medians_.end() || d == medians_.end()) return std::nan("");
    // Both times must be in the same unit, as ARM_BENCHMARK sets for all: 3000 ns over 500 ns
    // gives 6.
    return n->second / d->second;
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

// The library computes a median only from repeated runs, so Repetitions must stay above 1 or
// MedianRecorder finds nothing. With 9, the median is the fifth fastest.
#define ARM_BENCHMARK(function) \
  BENCHMARK(function)->Unit(benchmark::kNanosecond)->MinTime(0.1)->Repetitions(9)->DisplayAggregatesOnly(true)

ARM_BENCHMARK(BM_StationForwardKinematics);
ARM_BENCHMARK(BM_StationForwardKinematicsStepByStep);
ARM_BENCHMARK(BM_ModuleForwardKinematics);
ARM_BENCHMARK(BM_StationIkStep);
ARM_BENCHMARK(BM_StationIkStepStepByStep);
ARM_BENCHMARK(BM_ModuleIkStep);
ARM_BENCHMARK(BM_KdlForwardKinematics);
ARM_BENCHMARK(BM_KdlJacobian);
ARM_BENCHMARK(BM_KdlIkStep);

int main(int argc, char** argv) {
  // Comes first, so a chain that differs ends the program before anything is timed.
  requireKdlChainMatches();
  // Takes the library's own flags out of argv; what is left over is reported as an error on the
  // next line.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianRecorder reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // These names must match the registered functions. After a rename the lookup gives NaN and the
  // ratio line silently disappears, just as when a filter leaves one of them out.
  const double ratio = reporter.ratio("BM_KdlIkStep", "BM_StationIkStep");
  if (!std::isnan(ratio)) std::printf("KDL step / our step (median CPU time): %.1f\n", ratio);
  return 0;
}
